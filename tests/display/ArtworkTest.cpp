#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <span>
#include <vector>

#include "app/Resource.h"
#include "platform/gdi/Gdi.h"

namespace {

std::uint32_t U32(const std::byte* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t U16(const std::byte* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

HICON LoadIconResourceOf(UINT id) { return LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

// The embedded file itself: 60 x 60, 8 bits, 256 palette entries with entry i = grey i.
void ExpectGreyRampBmp(UINT id) {
  const auto bytes = platform::FindResource(ResourceType::Bitmap, id);
  ASSERT_GE(bytes.size(), 14u + 40 + 1024 + 3600) << id;
  const std::byte* info = bytes.data() + 14;
  EXPECT_EQ(U32(info + 4), 60u);
  EXPECT_EQ(U32(info + 8), 60u);
  EXPECT_EQ(U16(info + 14), 8u);
  for (unsigned i = 0; i < 256; ++i) {
    const std::byte* q = info + 40 + i * 4;
    ASSERT_EQ(U32(q), i | (i << 8) | (i << 16)) << id << " entry " << i;
  }
}

struct Picture {
  explicit Picture(UINT id) {
    bitmap.LoadBitmap(id);
    dc.CreateCompatibleDC(nullptr);
    old = dc.SelectObject(&bitmap);
  }
  ~Picture() { dc.SelectObject(old); }
  int Grey(int x, int y) const {
    const COLORREF c = dc.GetPixel(x, y);
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
    return GetRValue(c);
  }
  CBitmap bitmap;
  CDC dc;
  CBitmap* old = nullptr;
};

TEST(Artwork, CoinIsShadedGreysOnNearWhiteAndTheMaskMatchesIt) {
  ExpectGreyRampBmp(IDB_PIECE);
  ExpectGreyRampBmp(IDB_PIECE_MASK);
  Picture coin(IDB_PIECE);
  Picture mask(IDB_PIECE_MASK);
  int minGrey = 255, maxGrey = 0, rim = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const int m = mask.Grey(x, y);
      const int c = coin.Grey(x, y);
      if (m == 0) {
        EXPECT_EQ(c, 252) << x << "," << y;  // around the coin: the near-white background
      } else if (m == 255) {
        EXPECT_LT(c, 252) << x << "," << y;
        minGrey = std::min(minGrey, c);
        maxGrey = std::max(maxGrey, c);
      } else {
        ++rim;
        // An intermediate grey lies between the white disc and the black outside.
        bool touchesWhite = false, touchesBlack = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= 60 || ny >= 60) continue;
            touchesWhite |= mask.Grey(nx, ny) == 255;
            touchesBlack |= mask.Grey(nx, ny) == 0;
          }
        }
        EXPECT_TRUE(touchesWhite && touchesBlack) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(mask.Grey(0, 0), 0);
  EXPECT_EQ(mask.Grey(30, 30), 255);
  EXPECT_GT(rim, 100);                // a rim all round: roughly the circumference
  EXPECT_GT(maxGrey - minGrey, 100);  // shading and a highlight, not a flat disc
}

// What an .ico file's directory says of one image.
struct IconEntry {
  int side;  // 256 is stored as 0
  int colours;
  int bits;
  bool operator==(const IconEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const IconEntry& e) {
  return out << e.side << " px, " << e.colours << " colours, " << e.bits << " bits";
}

std::vector<IconEntry> EntriesOf(UINT id) {
  const auto bytes = platform::FindResource(ResourceType::GroupIcon, id);
  std::vector<IconEntry> entries;
  if (bytes.size() < 6) return entries;
  const unsigned count = U16(bytes.data() + 4);
  if (bytes.size() < 6 + count * 16) return entries;
  for (unsigned i = 0; i < count; ++i) {
    const std::byte* entry = bytes.data() + 6 + i * 16;
    const int side = static_cast<int>(entry[0]);
    entries.push_back(IconEntry{side == 0 ? 256 : side, static_cast<int>(entry[2]), U16(entry + 6)});
  }
  return entries;
}

// The bytes of image i of the group icon.
std::span<const std::byte> ImageBytes(UINT id, unsigned i) {
  const auto bytes = platform::FindResource(ResourceType::GroupIcon, id);
  const std::byte* entry = bytes.data() + 6 + i * 16;
  const std::uint32_t size = U32(entry + 8), offset = U32(entry + 12);
  if (offset > bytes.size() || size > bytes.size() - offset) return {};
  return bytes.subspan(offset, size);
}

// A drawing on a clear ground: transparent corners, and a good share of it opaque.
void ExpectClearCornersAndAPicture(const platform::IconImage& image, int side) {
  ASSERT_EQ(image.width, side);
  ASSERT_EQ(image.height, side);
  int clear = 0, opaque = 0;
  for (std::uint32_t px : image.argb) {
    if ((px >> 24) == 0) ++clear;
    if ((px >> 24) == 255) ++opaque;
  }
  EXPECT_GT(clear, side) << side;
  EXPECT_GT(opaque, side * side / 3) << side;
  EXPECT_EQ(image.argb[0] >> 24, 0u) << side;
}

TEST(Artwork, WindowIconIsThirtyTwoAndSixteenInSixteenColoursWithMasks) {
  const std::vector<IconEntry> expected = {{32, 16, 4}, {16, 16, 4}};
  EXPECT_EQ(EntriesOf(IDR_MAINFRAME), expected);
  const std::vector<platform::IconImage> images = platform::GetIconImages(LoadIconResourceOf(IDR_MAINFRAME));
  ASSERT_EQ(images.size(), 2u);
  ExpectClearCornersAndAPicture(images[0], 32);
  ExpectClearCornersAndAPicture(images[1], 16);
}

// The program file's icon comes from the icon set: the same drawing as the window's icon
// at the sizes both have, in full colour, and a large PNG for a file manager's big views.
TEST(Artwork, ProgramIconIsTheIconSetInFullColourWithALargePng) {
  const std::vector<IconEntry> expected = {{16, 0, 32}, {24, 0, 32}, {32, 0, 32}, {48, 0, 32}, {256, 0, 32}};
  ASSERT_EQ(EntriesOf(IDI_PROGRAM), expected);
  HICON program = LoadIconResourceOf(IDI_PROGRAM);
  HICON window = LoadIconResourceOf(IDR_MAINFRAME);
  ASSERT_NE(program, nullptr);
  for (int side : {16, 24, 32, 48}) ExpectClearCornersAndAPicture(platform::GetIconImage(program, side), side);
  for (int side : {16, 32}) {
    EXPECT_EQ(platform::GetIconImage(program, side).argb, platform::GetIconImage(window, side).argb) << side;
  }

  // A PNG of 256 x 256, 8 bits of RGBA: the signature, then IHDR's width, height, depth, type.
  const auto png = ImageBytes(IDI_PROGRAM, 4);
  ASSERT_GE(png.size(), 8u + 8 + 13);
  constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), kSignature, 8), 0);
  const auto be32 = [&png](std::size_t at) {
    return (std::to_integer<std::uint32_t>(png[at]) << 24) | (std::to_integer<std::uint32_t>(png[at + 1]) << 16) |
           (std::to_integer<std::uint32_t>(png[at + 2]) << 8) | std::to_integer<std::uint32_t>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 256u);
  EXPECT_EQ(be32(20), 256u);
  EXPECT_EQ(std::to_integer<int>(png[24]), 8);
  EXPECT_EQ(std::to_integer<int>(png[25]), 6);

  // The platform reads it, as the system does: drawn smooth, so its edge is partly clear.
  const platform::IconImage large = platform::GetIconImage(program, 256);
  ExpectClearCornersAndAPicture(large, 256);
  const auto partly = std::count_if(large.argb.begin(), large.argb.end(),
                                    [](std::uint32_t px) { return (px >> 24) != 0 && (px >> 24) != 255; });
  EXPECT_GT(partly, 256);
}

}  // namespace
