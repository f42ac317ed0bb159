#pragma once
// The application icon as SVG, for the scalable size of the icon theme: the two discs of
// the pixel sizes, with gradients for the light that the pixel sizes compute per pixel.

#include <string>

namespace art {

std::string IconSvg();

}  // namespace art
