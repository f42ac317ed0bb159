#pragma once
// The zlib stream (deflate inside a two-byte header and an Adler-32 sum) of a PNG image,
// as the large image of an .ico file holds one. Written here rather than linked: the
// system libraries the game may use have no zlib on Windows, and on Linux a library of its
// own would be one more for the dynamic loader to map before every start.

#include <cstddef>
#include <vector>

namespace platform {

// The bytes the stream holds, when they are exactly `expected` many and the sum matches;
// empty otherwise (a damaged stream, a dictionary, more or fewer bytes).
std::vector<unsigned char> InflateZlib(const unsigned char* data, std::size_t size, std::size_t expected);

}  // namespace platform
