#pragma once
// The application icon for large theme sizes: the same two discs as the 16-colour icon,
// but in full colour and anti-aliased, where single palette colours would look like posters.

#include <cstdint>
#include <vector>

namespace art {

// size x size pixels, 0xAARRGGBB, straight (not premultiplied) alpha, top row first.
std::vector<std::uint32_t> IconSmoothArgb(int size);

}  // namespace art
