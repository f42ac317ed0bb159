#pragma once
// Code page 932 text to UTF-8, for the one place ui hands text to the window system (the
// window title). Bytes that do not decode become U+FFFD, so a bad caption never loses the
// rest of the title.

#include <string>
#include <string_view>

namespace platform {

std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace platform
