/*
 * Walks text one character at a time and leaves the code page itself to DecodeChar and EncodeChar.
 * ToUtf8 has no decoder of its own: it runs ToUtf32 first and spells each code point with
 * AppendUtf8, so both treat bad bytes alike.
 */
#include "platform/core/Cp932.h"

#include "platform/core/Cp932Decode.h"

namespace platform::cp932 {

std::size_t CharLength(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t length = CharLength(lead);
    if (i + length > text.size()) {
      // A lead byte cut off at the end of the text.
      out.push_back(kReplacement);
      break;
    }
    char32_t cp = DecodeChar(text.data() + i, length);
    if (cp == kReplacement && length == 2) {
      // A lead byte with an invalid trail: only the lead is lost, the trail is read again.
      length = 1;
    }
    out.push_back(cp);
    // For 81 20 this moves on by one byte, so the result is U+FFFD followed by the space.
    i += length;
  }
  return out;
}

std::string FromUtf32(std::u32string_view text) {
  std::string out;
  // EncodeChar gives at most two bytes, so the string never has to grow.
  out.reserve(text.size() * 2);
  for (const char32_t cp : text) {
    char bytes[2];
    const std::size_t length = EncodeChar(cp, bytes);
    if (length == 0) {
      out.push_back('?');
    } else {
      out.append(bytes, length);
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past U+10FFFF have no valid UTF-8 form.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+3042 becomes E3 81 82.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  // Enough for two-byte characters, which take up to three bytes in UTF-8; half-width katakana
  // grow from one byte to three, so the string may still reallocate.
  out.reserve(text.size() * 3 / 2);
  for (char32_t cp : ToUtf32(text)) AppendUtf8(out, cp);
  return out;
}

}  // namespace platform::cp932
