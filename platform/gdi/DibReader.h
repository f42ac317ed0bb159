#pragma once
// Reading device-independent bitmaps (the BITMAPINFOHEADER layout of .bmp files and of
// the images inside a .ico): little-endian fields, the palette, rows padded to 32 bits,
// pixels of 1, 4, 8, 24 or 32 bits. What a reader accepts beyond that (compression, sizes,
// a file header, an AND mask) is up to the reader: the bitmap and the icon loaders.

#include <cstddef>
#include <cstdint>

namespace platform::dib {

inline std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kBitfields = 3;  // BI_BITFIELDS

struct InfoHeader {
  std::uint32_t size = 0;  // of the header itself; the palette follows it
  std::int32_t width = 0;
  std::int32_t height = 0;  // as stored: negative for top-down rows
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
};

// The header at `info`, of which `available` bytes may be read; false when there is less
// than a whole header or it claims more bytes than there are.
bool ReadInfoHeader(const unsigned char* info, std::size_t available, InfoHeader& out);

inline bool IsSupportedDepth(std::uint16_t bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// Palette entries that follow the header: colorsUsed, or all 2^bits when that is 0 or too
// many; none above 8 bits.
std::size_t PaletteEntries(const InfoHeader& header);

inline std::size_t RowBytes(std::int32_t width, std::uint16_t bitCount) {
  return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// A palette entry (blue, green, red, reserved) as 0x00RRGGBB.
inline std::uint32_t PaletteColour(const unsigned char* quad) {
  return (static_cast<std::uint32_t>(quad[2]) << 16) | (static_cast<std::uint32_t>(quad[1]) << 8) | quad[0];
}

// Pixel x of a row: the palette index at 1, 4 and 8 bits, 0x00RRGGBB at 24, and the 32 bits
// as stored at 32.
inline std::uint32_t Sample(const unsigned char* row, std::int32_t x, std::uint16_t bitCount) {
  switch (bitCount) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8:
      return row[x];
    case 24:
      return PaletteColour(row + static_cast<std::size_t>(x) * 3);
    default:
      return ReadU32(row + static_cast<std::size_t>(x) * 4);
  }
}

}  // namespace platform::dib
