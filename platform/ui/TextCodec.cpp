/*
 * Converts code page 932 bytes to UTF-8 through one iconv descriptor, opened on first use and
 * shared by later calls under a lock.
 */
#include "platform/ui/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

class CIconv {
 public:
  CIconv() : m_cd(iconv_open("UTF-8", "CP932")) {}
  ~CIconv() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  CIconv(const CIconv&) = delete;
  CIconv& operator=(const CIconv&) = delete;
  bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_cd; }

 private:
  iconv_t m_cd;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  static CIconv converter;
  static std::mutex mutex;
  std::string out;
  if (!converter.Valid()) {
    // Without a converter each non-ASCII byte becomes '?', so a two-byte character gives two.
    for (char c : cp932) out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    return out;
  }
  std::lock_guard lock(mutex);
  // Clears any conversion state left by the previous call.
  iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);
  const char* in = cp932.data();
  std::size_t inLeft = cp932.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t r = iconv(converter.Get(), const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (r == static_cast<std::size_t>(-1)) {
      // The buffer was full, not the input bad: iconv has advanced in and inLeft past what it
      // converted, so the loop resumes from there.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: one replacement character for its first byte.
      out += "\xEF\xBF\xBD";
      ++in;
      --inLeft;
      iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace platform
