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

std::size_t EncodeChar(char32_t cp, char bytes[2]) {
  if (cp < 0x80) {
    bytes[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  const wchar_t wide = static_cast<wchar_t>(cp);
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 2, nullptr, &usedDefault);
  if (n < 1 || n > 2 || usedDefault) return 0;
  // Only bytes that read back as cp: a near match would come back as another character.
  const auto length = static_cast<std::size_t>(n);
  return DecodeChar(bytes, length) == cp ? length : 0;
}

}  // namespace platform::cp932
