#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

TEST(Artwork, IconHasSixteenColourImagesOfThirtyTwoSixteenAndFortyEightWithMasks) {
  const auto bytes = platform::FindResource(ResourceType::GroupIcon, IDR_MAINFRAME);
  constexpr int kSizes[] = {32, 16, 48};
  ASSERT_GE(bytes.size(), 6u + 3 * 16);
  ASSERT_EQ(U16(bytes.data() + 4), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::byte* entry = bytes.data() + 6 + i * 16;
    EXPECT_EQ(static_cast<int>(entry[0]), kSizes[i]);
    EXPECT_EQ(static_cast<int>(entry[2]), 16);
    EXPECT_EQ(U16(entry + 6), 4u);
  }
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
  ASSERT_NE(icon, nullptr);
  for (int size : kSizes) {
    const platform::IconImage image = platform::GetIconImage(icon, size);
    ASSERT_EQ(image.width, size);
    int clear = 0, opaque = 0;
    for (std::uint32_t px : image.argb) (px >> 24) == 0 ? ++clear : ++opaque;
    EXPECT_GT(clear, size);  // transparent corners
    EXPECT_GT(opaque, size * size / 3);
    EXPECT_EQ(image.argb[0] >> 24, 0u);
  }
}

}  // namespace
