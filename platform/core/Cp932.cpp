#include "platform/core/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace platform::cp932 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One converter per thread: iconv_t carries shift state and is not safe to share, and
// opening one loads a conversion module, which is far too slow to do per label.
class Converter {
 public:
  Converter() : m_cd(iconv_open("UTF-32LE", "CP932")) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // One character of 1 or 2 bytes; U+FFFD when it does not decode.
  char32_t Decode(const char* bytes, std::size_t length) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
    char* inPtr = in;
    std::size_t inLeft = length;
    unsigned char out[8] = {};
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof(out);
    const std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft < 4) return kReplacement;
    const char32_t cp = static_cast<char32_t>(out[0]) | (static_cast<char32_t>(out[1]) << 8) |
                        (static_cast<char32_t>(out[2]) << 16) | (static_cast<char32_t>(out[3]) << 24);
    return cp;
  }

 private:
  iconv_t m_cd;
};

Converter& ThreadConverter() {
  thread_local Converter converter;
  return converter;
}

}  // namespace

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
    char32_t cp = ThreadConverter().Decode(text.data() + i, length);
    if (cp == kReplacement && length == 2) {
      // A lead byte with an invalid trail: only the lead is lost, the trail is read again.
      length = 1;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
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
  out.reserve(text.size() * 3 / 2);
  for (char32_t cp : ToUtf32(text)) AppendUtf8(out, cp);
  return out;
}

}  // namespace platform::cp932
