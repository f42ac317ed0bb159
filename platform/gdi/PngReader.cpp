/*
 * Turns the bytes of a PNG into rows of 0xAARRGGBB pixels. ReadPng walks the chunks once, taking
 * size and channel count from the header and gathering the compressed data. That data is then
 * inflated into filtered rows, which Unfilter restores in place before they are packed into
 * pixels. `out` is written only after all of this has succeeded, so a false return leaves it as it
 * was.
 */
#include "platform/gdi/PngReader.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/Inflate.h"

namespace platform {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestSide = 256;

std::uint32_t ReadBe32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

bool IsChunk(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

unsigned Paeth(unsigned a, unsigned b, unsigned c) {
  // Signed, as the estimate can fall below zero. With a = 10, b = 50, c = 20 it is 40, at
  // distances 30, 10 and 20, so b is chosen. Ties go to a, then b, an order the format fixes.
  const int p = static_cast<int>(a + b) - static_cast<int>(c);
  const int pa = std::abs(p - static_cast<int>(a)), pb = std::abs(p - static_cast<int>(b));
  const int pc = std::abs(p - static_cast<int>(c));
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes each row's filter in place; `rows` holds a filter byte and `stride` bytes a row.
bool Unfilter(std::vector<unsigned char>& rows, std::size_t stride, std::size_t height, std::size_t channels) {
  // Stands in for the row above the first one, which the filters take as zeros.
  const std::vector<unsigned char> zeros(stride, 0);
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char* line = rows.data() + y * (stride + 1) + 1;
    const unsigned char* above = y == 0 ? zeros.data() : line - (stride + 1);
    const unsigned filter = line[-1];
    if (filter > 4) return false;
    // Runs left to right and top to bottom because `left`, `up` and `upLeft` must be bytes already
    // restored. They are taken `channels` bytes back, so red is predicted from red.
    for (std::size_t i = 0; i < stride; ++i) {
      const unsigned left = i >= channels ? line[i - channels] : 0;
      const unsigned up = above[i];
      const unsigned upLeft = i >= channels ? above[i - channels] : 0;
      const unsigned predicted = filter == 1   ? left
                                 : filter == 2 ? up
                                 : filter == 3 ? (left + up) / 2
                                 : filter == 4 ? Paeth(left, up, upLeft)
                                               : 0;
      // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
      line[i] = static_cast<unsigned char>(line[i] + predicted);
    }
  }
  return true;
}

}  // namespace

bool IsPng(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool ReadPng(const unsigned char* data, std::size_t size, PngPixels& out) {
  if (!IsPng(data, size)) return false;
  std::uint32_t width = 0, height = 0;
  std::size_t channels = 0;
  std::vector<unsigned char> packed;
  // Chunks: length, type, data, CRC. The image data's own sum is checked by the inflater,
  // so the CRCs are not.
  for (std::size_t at = sizeof kSignature;;) {
    // `at` never passes `size`, so the subtraction cannot wrap. Twelve bytes are the length, type
    // and CRC of an empty chunk.
    if (size - at < 12) return false;
    const std::uint32_t length = ReadBe32(data + at);
    // Compared by subtraction, since adding 12 to a huge length could overflow.
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    const unsigned char* body = data + at + 8;
    at += 12 + static_cast<std::size_t>(length);
    if (IsChunk(type, "IHDR")) {
      // `channels` stays 0 until a header is accepted, so a second header is refused here.
      if (channels != 0 || length != 13) return false;
      width = ReadBe32(body);
      height = ReadBe32(body + 4);
      const unsigned depth = body[8], colourType = body[9];
      const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;  // deflate, filters, no interlace
      if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || depth != 8 || !plain) {
        return false;
      }
      channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 0;
      if (channels == 0) return false;
    } else if (channels == 0) {
      return false;  // the header comes first
    } else if (IsChunk(type, "IDAT")) {
      // The image data may be split at any byte, so the pieces are joined before inflating.
      packed.insert(packed.end(), body, body + length);
    } else if (IsChunk(type, "IEND")) {
      break;
    } else if ((type[0] & 0x20) == 0 && !IsChunk(type, "PLTE")) {
      // A capital first letter (bit 0x20 clear) marks a critical chunk; others are skipped.
      return false;  // a chunk the image cannot be read without (a palette is only advice here)
    }
  }
  const std::size_t stride = width * channels;
  // One filter byte precedes each row: 256 x 256 RGBA needs 256 * 1025 = 262400 bytes.
  std::vector<unsigned char> rows = InflateZlib(packed.data(), packed.size(), height * (stride + 1));
  if (rows.empty() || !Unfilter(rows, stride, height, channels)) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.argb.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char* line = rows.data() + y * (stride + 1) + 1;
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* p = line + x * channels;
      const std::uint32_t alpha = channels == 4 ? p[3] : 0xFF;
      out.argb[y * width + x] =
          (alpha << 24) | (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
  }
  return true;
}

}  // namespace platform
