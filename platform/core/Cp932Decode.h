#pragma once
// The one part of code page 932 conversion that knows the code page: a single character of
// one or two bytes to its code point, and back. Cp932.cpp walks the text and handles ASCII
// itself.

#include <cstddef>

namespace platform::cp932 {

inline constexpr char32_t kReplacement = 0xFFFD;

// U+FFFD when the bytes are no character of the code page.
char32_t DecodeChar(const char* bytes, std::size_t length);

// Writes the bytes of cp into bytes and returns their number (1 or 2); 0 when the code page
// has no character that decodes back to cp. Where two byte pairs decode to cp, the one the
// system's converter writes.
std::size_t EncodeChar(char32_t cp, char bytes[2]);

}  // namespace platform::cp932
