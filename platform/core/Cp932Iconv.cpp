#include "platform/core/Cp932Decode.h"

#include <iconv.h>

#include <cerrno>

namespace platform::cp932 {
namespace {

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

char32_t DecodeChar(const char* bytes, std::size_t length) { return ThreadConverter().Decode(bytes, length); }

}  // namespace platform::cp932
