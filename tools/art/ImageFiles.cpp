#include "tools/art/ImageFiles.h"

#include <cstdio>
#include <memory>

#include "tools/art/PngWriter.h"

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

namespace {

// One image of an .ico file, with what its directory entry says of it.
struct IcoImage {
  int size = 0;
  int colours = 0;  // 0 for more than 255
  int bits = 0;
  std::vector<unsigned char> bytes;  // a DIB of twice the height with its AND mask, or a PNG
};

bool SaveIco(const std::string& path, const std::vector<IcoImage>& images) {
  std::vector<unsigned char> out;
  U16(out, 0);
  U16(out, 1);
  U16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const IcoImage& image : images) {
    // A side of 256 is written as 0.
    out.push_back(static_cast<unsigned char>(image.size >= 256 ? 0 : image.size));
    out.push_back(static_cast<unsigned char>(image.size >= 256 ? 0 : image.size));
    out.push_back(static_cast<unsigned char>(image.colours));
    out.push_back(0);
    U16(out, 1);
    U16(out, static_cast<unsigned>(image.bits));
    U32(out, static_cast<std::uint32_t>(image.bytes.size()));
    U32(out, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const IcoImage& image : images) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  return Save(path, out);
}

// The AND mask rows, bottom-up, one bit per pixel, set where `clear` says.
template <typename IsClear>
void AppendMask(std::vector<unsigned char>& img, int n, IsClear clear) {
  const std::uint32_t maskRow = ((static_cast<std::uint32_t>(n) + 31) / 32) * 4;
  for (int y = n - 1; y >= 0; --y) {
    std::vector<unsigned char> row(maskRow, 0);
    for (int x = 0; x < n; ++x) {
      if (clear(static_cast<std::size_t>(y) * n + x))
        row[static_cast<std::size_t>(x) / 8] |= static_cast<unsigned char>(0x80 >> (x & 7));
    }
    img.insert(img.end(), row.begin(), row.end());
  }
}

std::uint32_t MaskBytes(int n) {
  return ((static_cast<std::uint32_t>(n) + 31) / 32) * 4 * static_cast<std::uint32_t>(n);
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<IconPicture>& pictures) {
  std::vector<IcoImage> images;
  for (const IconPicture& p : pictures) {
    const int n = p.size;
    const std::uint32_t colourRow = ((static_cast<std::uint32_t>(n) * 4 + 31) / 32) * 4;
    std::vector<unsigned char> img;
    InfoHeader(img, n, 2 * n, 4, colourRow * static_cast<std::uint32_t>(n) + MaskBytes(n), 16);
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
    AppendMask(img, n, [&p](std::size_t at) { return p.clear[at] != 0; });
    images.push_back(IcoImage{n, 16, 4, std::move(img)});
  }
  return SaveIco(path, images);
}

bool WriteArgbIco(const std::string& path, const std::vector<ArgbIcon>& icons) {
  std::vector<IcoImage> images;
  for (const ArgbIcon& icon : icons) {
    const int n = icon.size;
    if (n >= 256) {
      std::vector<unsigned char> png = tools::EncodePng(n, n, icon.argb, true);
      if (png.empty()) return false;
      images.push_back(IcoImage{n, 0, 32, std::move(png)});
      continue;
    }
    std::vector<unsigned char> img;
    InfoHeader(img, n, 2 * n, 32, 4 * static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(n) + MaskBytes(n), 0);
    for (int y = n - 1; y >= 0; --y) {
      for (int x = 0; x < n; ++x) U32(img, icon.argb[static_cast<std::size_t>(y) * n + x]);
    }
    // The mask is for systems that draw without the alpha channel: only what is wholly
    // clear is left out.
    AppendMask(img, n, [&icon](std::size_t at) { return (icon.argb[at] >> 24) == 0; });
    images.push_back(IcoImage{n, 0, 32, std::move(img)});
  }
  return SaveIco(path, images);
}

}  // namespace art
