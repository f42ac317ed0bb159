#pragma once
// The one part of code page 932 decoding that knows the code page: a single character of one
// or two bytes to its code point. Cp932.cpp walks the text and handles ASCII itself.

#include <cstddef>

namespace platform::cp932 {

inline constexpr char32_t kReplacement = 0xFFFD;

// U+FFFD when the bytes are no character of the code page.
char32_t DecodeChar(const char* bytes, std::size_t length);

}  // namespace platform::cp932
