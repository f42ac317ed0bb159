/*
 * Converts a settings file's bytes to text that can be searched for ASCII delimiters, and back.
 * DecodeFile picks the encoding from the leading mark, and the other three public functions branch
 * on that choice: Bytes passes through unchanged, while UTF-16LE is held as UTF-8. Values cross
 * between that UTF-8 and code page 932 by way of code points. The mark stays in the decoded text
 * as U+FEFF, so EncodeFile writes it back without adding one.
 */
#include "platform/core/ProfileEncoding.h"

#include "platform/core/Cp932.h"

namespace profile {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// UTF-16LE to UTF-8; nothing when a surrogate has no partner.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  // Reads two bytes, low one first, so the length must be even; DecodeFile checks that before
  // calling.
  const auto unitAt = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t cp = unitAt(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 4 > bytes.size()) return std::nullopt;
      const char32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    platform::cp932::AppendUtf8(out, cp);
  }
  return out;
}

// The code points of UTF-8 text made by Utf16LeToUtf8, or of a part of it cut at an ASCII
// character. A stray byte, which nothing here makes, reads as U+FFFD.
std::u32string Utf8ToUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && (lead < 0xC0 || i + length > text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift leaves only the lead byte's payload bits: for E3 81 82 the mask is 0x0F, and 3, 1
    // and 2 join six bits at a time into U+3042.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

void AppendUtf16Le(std::string& out, char32_t cp) {
  const auto unit = [&out](char32_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  };
  if (cp < 0x10000) {
    unit(cp);
  } else {
    // The reverse of the pairing in Utf16LeToUtf8: U+1F600 leaves 0xF600, which splits into D83D
    // and DE00.
    unit(0xD800 + ((cp - 0x10000) >> 10));
    unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
}

}  // namespace

std::optional<FileText> DecodeFile(std::string_view bytes) {
  if (StartsWith(bytes, kUtf16BeMark)) return std::nullopt;
  // Empty contents have no mark either, so a file yet to be created starts out as Bytes.
  if (!StartsWith(bytes, kUtf16LeMark)) return FileText{Encoding::Bytes, std::string(bytes)};
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::optional<std::string> text = Utf16LeToUtf8(bytes);
  if (!text) return std::nullopt;
  return FileText{Encoding::Utf16Le, std::move(*text)};
}

std::string EncodeFile(const FileText& file) {
  if (file.encoding == Encoding::Bytes) return file.text;
  std::string out;
  out.reserve(file.text.size() * 2);
  for (const char32_t cp : Utf8ToUtf32(file.text)) AppendUtf16Le(out, cp);
  return out;
}

std::string ToGameText(Encoding encoding, std::string_view value) {
  if (encoding == Encoding::Bytes) return std::string(value);
  return platform::cp932::FromUtf32(Utf8ToUtf32(value));
}

std::optional<std::string> FromGameText(Encoding encoding, std::string_view value) {
  if (encoding == Encoding::Bytes) return std::string(value);
  std::string out;
  out.reserve(value.size() * 3 / 2);
  // The code page has no character of its own for U+FFFD: it marks a byte that is none.
  for (const char32_t cp : platform::cp932::ToUtf32(value)) {
    if (cp == 0xFFFD) return std::nullopt;
    platform::cp932::AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace profile
