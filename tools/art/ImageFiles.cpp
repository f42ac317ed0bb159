#include "tools/art/ImageFiles.h"

#include <cstdio>
#include <memory>

namespace art {
namespace {

void U16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void U32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void InfoHeader(std::vector<unsigned char>& out, int width, int height, int bits, std::uint32_t imageSize,
                int colours) {
  U32(out, 40);
  U32(out, static_cast<std::uint32_t>(width));
  U32(out, static_cast<std::uint32_t>(height));
  U16(out, 1);
  U16(out, static_cast<unsigned>(bits));
  U32(out, 0);  // uncompressed
  U32(out, imageSize);
  U32(out, 3780);  // 96 dpi
  U32(out, 3780);
  U32(out, static_cast<std::uint32_t>(colours));
  U32(out, 0);
}

bool Save(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  return f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace

bool WriteGreyBmp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& greys) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 3) & ~3u;
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
  const std::uint32_t bitsOffset = 14 + 40 + 256 * 4;
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  U32(out, bitsOffset + imageSize);
  U32(out, 0);
  U32(out, bitsOffset);
  InfoHeader(out, width, height, 8, imageSize, 256);
  for (unsigned i = 0; i < 256; ++i) {
    out.push_back(static_cast<unsigned char>(i));
    out.push_back(static_cast<unsigned char>(i));
    out.push_back(static_cast<unsigned char>(i));
    out.push_back(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) out.push_back(greys[static_cast<std::size_t>(y) * width + x]);
    for (std::uint32_t pad = static_cast<std::uint32_t>(width); pad < rowBytes; ++pad) out.push_back(0);
  }
  return Save(path, out);
}

bool WriteIco(const std::string& path, const std::vector<IconPicture>& pictures) {
  std::vector<std::vector<unsigned char>> images;
  for (const IconPicture& p : pictures) {
    const int n = p.size;
    const std::uint32_t colourRow = ((static_cast<std::uint32_t>(n) * 4 + 31) / 32) * 4;
    const std::uint32_t maskRow = ((static_cast<std::uint32_t>(n) + 31) / 32) * 4;
    std::vector<unsigned char> img;
    InfoHeader(img, n, 2 * n, 4, (colourRow + maskRow) * static_cast<std::uint32_t>(n), 16);
    for (std::uint32_t c : kIconPalette) {
      img.push_back(static_cast<unsigned char>(c));
      img.push_back(static_cast<unsigned char>(c >> 8));
      img.push_back(static_cast<unsigned char>(c >> 16));
      img.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
      std::vector<unsigned char> row(colourRow, 0);
      for (int x = 0; x < n; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * n + x;
        // Transparent pixels are black in the colour image, so AND then XOR leaves the
        // background as it was.
        const unsigned v = p.clear[at] ? 0 : p.index[at];
        row[static_cast<std::size_t>(x) / 2] |= static_cast<unsigned char>((x & 1) ? v : v << 4);
      }
      img.insert(img.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
      std::vector<unsigned char> row(maskRow, 0);
      for (int x = 0; x < n; ++x) {
        if (p.clear[static_cast<std::size_t>(y) * n + x])
          row[static_cast<std::size_t>(x) / 8] |= static_cast<unsigned char>(0x80 >> (x & 7));
      }
      img.insert(img.end(), row.begin(), row.end());
    }
    images.push_back(std::move(img));
  }
  std::vector<unsigned char> out;
  U16(out, 0);
  U16(out, 1);
  U16(out, static_cast<unsigned>(pictures.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    out.push_back(static_cast<unsigned char>(pictures[i].size >= 256 ? 0 : pictures[i].size));
    out.push_back(static_cast<unsigned char>(pictures[i].size >= 256 ? 0 : pictures[i].size));
    out.push_back(16);
    out.push_back(0);
    U16(out, 1);
    U16(out, 4);
    U32(out, static_cast<std::uint32_t>(images[i].size()));
    U32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());
  return Save(path, out);
}

}  // namespace art
