#include "platform/core/Cp932Decode.h"

#include <windows.h>

namespace platform::cp932 {

char32_t DecodeChar(const char* bytes, std::size_t length) {
  if (length == 0 || length > 2) return kReplacement;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The system's table gives these single bytes private-use code points of its own; they
  // are no characters of the code page, and Linux reads them as bad bytes too.
  if (length == 1 && (lead == 0x80 || lead == 0xA0 || lead >= 0xFD)) return kReplacement;
  wchar_t wide[2] = {};
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(length), wide, 2);
  // Every character of the code page is in the Basic Multilingual Plane: one unit.
  if (n != 1) return kReplacement;
  return static_cast<char32_t>(wide[0]);
}

}  // namespace platform::cp932
