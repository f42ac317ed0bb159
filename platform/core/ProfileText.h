#pragma once
// The private-profile (INI) format on bytes in memory: finding a key's value and changing
// one key while every other byte stays as it was. No files here; ProfileFile does those.
//
// The format as this store reads it:
//   - a line ends at LF; a CR right before the LF (or at the very end of the file) belongs
//     to the line break, so LF and CRLF files read alike and mixed files stay mixed;
//   - after leading blanks (space, tab), "[" opens a section header: the name runs to the
//     first "]" (or to the end of the line) and what follows the "]" is ignored;
//   - ";" opens a comment line;
//   - otherwise the first "=" splits a key line into key and value; any other line is kept
//     but means nothing;
//   - names match without regard to ASCII case, blanks around names and values are dropped,
//     a value is everything else behind the "=" (an inline comment included);
//   - a section may appear more than once: its parts are searched in file order and the
//     first key found wins; lines before the first header belong to no section;
//   - a UTF-8 byte-order mark at the very start is no part of the first line, and stays.
// Bytes are bytes: code page 932 trail bytes that look like "[" "]" or "\" mean nothing
// special, and NUL is an ordinary byte inside the file.

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The value of key in section, blanks dropped, or nothing when either is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key);

// Whether a write of these names and value would read back as written. Refused: CR, LF
// or NUL anywhere; a "]" in the section name; an "=" in the key; a key that would start
// a header or comment line.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

// text with key in section holding value. An existing key keeps its line, only the value
// between the blanks changes; a new key goes after the last line of the first part of its
// section that is neither blank nor a comment (so comments about the next section stay
// with it), a new section at the end. New lines take the line break of the line before
// them, else the file's first one, CRLF in a file that has none. The caller checks
// IsWritable first.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

}  // namespace profile
