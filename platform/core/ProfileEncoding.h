#pragma once
// How a settings file's bytes hold its text. Most files are 8-bit text and are read and
// written byte for byte, whatever they hold (code page 932, or UTF-8 with or without its
// mark). A file that starts with the UTF-16LE byte-order mark, as Notepad saves "Unicode",
// is UTF-16LE text: the format is read on its characters, a value reaches the game in code
// page 932, and a write stores the file back in UTF-16LE with every other character as it
// was.

#include <optional>
#include <string>
#include <string_view>

namespace profile {

enum class Encoding { Bytes, Utf16Le };

// A file's text as the format reads it (ProfileText.h): the bytes themselves, or for a
// UTF-16LE file its characters in UTF-8 (the byte-order mark too), which spells the
// format's own characters as single bytes and converts back to the same UTF-16.
struct FileText {
  Encoding encoding = Encoding::Bytes;
  std::string text;
};

// Nothing for a file that cannot be read without losing characters: UTF-16LE of an odd
// length or with a broken surrogate pair, or UTF-16BE (its mark first), which this store
// does not write.
std::optional<FileText> DecodeFile(std::string_view bytes);
std::string EncodeFile(const FileText& file);

// A value of the file's text as the game reads it, in code page 932: characters the code
// page lacks become "?".
std::string ToGameText(Encoding encoding, std::string_view value);
// A value of the game's as the file's text holds it; nothing when it has bytes that are no
// code page 932 characters, which a UTF-16 file cannot hold.
std::optional<std::string> FromGameText(Encoding encoding, std::string_view value);

}  // namespace profile
