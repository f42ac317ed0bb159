#pragma once
// What the profile functions do to a settings file's bytes, whatever their encoding
// (ProfileEncoding.h): read one value, or change one value and keep everything else. The
// format is ProfileText.h's; no files here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// What a read of key in section answers: its value in contents (null when there is no
// file, and so is a file DecodeFile cannot read) in code page 932, else defaultValue (null
// reads as empty), each up to its first NUL byte. At most size - 1 bytes of it are copied
// into returned, always terminated; size is above 0. Section and key are read only when
// there is contents; names a UTF-16 file cannot hold are in none. Returns the number of
// bytes copied, terminator not counted.
std::size_t CopyValue(const std::string* contents, const char* section, const char* key, const char* defaultValue,
                      char* returned, std::size_t size);

// contents with key in section holding value (names and value in code page 932), in the
// file's own encoding; nothing when the file cannot be read whole or cannot hold the names
// or the value. The caller checks IsWritable first.
//
// A read shows less of a value than the file may hold: nothing from a NUL byte on, and
// characters outside the code page as "?". So when value ends in exactly what a read shows
// of the old value's inline comment (from its first ";"), the comment keeps the old bytes:
// a caller that carries a comment over cannot cut or spoil it.
std::optional<std::string> WithValue(std::string_view contents, std::string_view section, std::string_view key,
                                     std::string_view value);

}  // namespace profile
