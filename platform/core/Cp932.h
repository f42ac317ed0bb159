#pragma once
// Code page 932 (Japanese) text, as the game keeps all its strings, to Unicode and back.
// Used where text leaves the game or comes in: glyph lookup, the window title, a settings
// file kept in UTF-16. Bytes that do not form a character become U+FFFD one at a time, so
// one bad byte never loses the rest of a line. ASCII never touches the table.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::cp932 {

// Bytes taken by the character starting with `lead`: 2 for a lead byte (81-9F, E0-FC),
// otherwise 1.
std::size_t CharLength(unsigned char lead);

std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::string_view text);

// Unicode to the code page. A character the code page lacks, or has only a near match for,
// becomes "?", as the system's own conversion writes it when told not to guess.
std::string FromUtf32(std::u32string_view text);

// One code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace platform::cp932
