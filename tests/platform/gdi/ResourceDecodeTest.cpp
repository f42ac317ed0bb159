#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

void U16(std::vector<unsigned char>& v, unsigned x) {
  v.push_back(static_cast<unsigned char>(x));
  v.push_back(static_cast<unsigned char>(x >> 8));
}
void U32(std::vector<unsigned char>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
}
void Info(std::vector<unsigned char>& v, int w, int h, int bits, int colours) {
  U32(v, 40);
  U32(v, static_cast<std::uint32_t>(w));
  U32(v, static_cast<std::uint32_t>(h));
  U16(v, 1);
  U16(v, static_cast<unsigned>(bits));
  for (int i = 0; i < 3; ++i) U32(v, 0);
  U32(v, 0);
  U32(v, static_cast<std::uint32_t>(colours));
  U32(v, 0);
}

// A 3 x 2 grey-ramp picture, bottom-up: top row 10 20 30, bottom row 40 50 60.
std::vector<unsigned char> GreyBmp() {
  std::vector<unsigned char> v = {'B', 'M'};
  U32(v, 0);
  U32(v, 0);
  U32(v, 14 + 40 + 1024);
  Info(v, 3, 2, 8, 256);
  for (unsigned i = 0; i < 256; ++i) {
    for (int k = 0; k < 3; ++k) v.push_back(static_cast<unsigned char>(i));
    v.push_back(0);
  }
  for (unsigned char b : {40, 50, 60, 0, 10, 20, 30, 0}) v.push_back(b);
  return v;
}

TEST(Bitmaps, AnEightBitPalettedBitmapExpandsThroughItsPalette) {
  const auto bytes = GreyBmp();
  platform::RegisterResource(ResourceType::Bitmap, 9001, std::as_bytes(std::span(bytes)));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(9001));
  BITMAP info{};
  bitmap.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(10, 10, 10));
  EXPECT_EQ(dc.GetPixel(2, 1), RGB(60, 60, 60));
  dc.SelectObject(old);
  platform::UnregisterResource(ResourceType::Bitmap, 9001);
}

TEST(Bitmaps, DrawingOnOneLoadChangesNeitherTheOthersNorTheResource) {
  const auto bytes = GreyBmp();
  platform::RegisterResource(ResourceType::Bitmap, 9005, std::as_bytes(std::span(bytes)));
  const struct {
    const char* what;
    std::function<void(CDC&)> draw;
  } writes[] = {
      {"a fill", [](CDC& dc) { dc.FillSolidRect(0, 0, 3, 2, RGB(9, 9, 9)); }},
      {"a pixel", [](CDC& dc) { dc.SetPixel(1, 0, RGB(9, 9, 9)); }},
      {"a blit", [](CDC& dc) { dc.BitBlt(0, 0, 3, 2, nullptr, 0, 0, WHITENESS); }},
  };
  for (const auto& w : writes) {
    CBitmap first, second;
    ASSERT_TRUE(first.LoadBitmap(9005));
    ASSERT_TRUE(second.LoadBitmap(9005));
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* oldA = a.SelectObject(&first);
    CBitmap* oldB = b.SelectObject(&second);
    w.draw(a);
    EXPECT_NE(a.GetPixel(1, 0), RGB(20, 20, 20)) << w.what;
    EXPECT_EQ(b.GetPixel(1, 0), RGB(20, 20, 20)) << w.what;
    CBitmap third;
    ASSERT_TRUE(third.LoadBitmap(9005));
    CDC c;
    c.CreateCompatibleDC(nullptr);
    CBitmap* oldC = c.SelectObject(&third);
    EXPECT_EQ(c.GetPixel(1, 0), RGB(20, 20, 20)) << w.what;
    c.SelectObject(oldC);
    a.SelectObject(oldA);
    b.SelectObject(oldB);
  }
  platform::UnregisterResource(ResourceType::Bitmap, 9005);
}

TEST(Bitmaps, MissingTruncatedOrForeignResourcesLoadNothing) {
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(9002));
  const auto good = GreyBmp();
  for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{20}, std::size_t{100}, good.size() - 1}) {
    EXPECT_EQ(platform::CreateBitmapFromBmp(good.data(), cut), nullptr) << cut;
  }
  auto huge = good;
  huge[18] = 0xFF;  // width beyond any real picture
  huge[21] = 0x7F;
  EXPECT_EQ(platform::CreateBitmapFromBmp(huge.data(), huge.size()), nullptr);
  const char text[] = "BM not really a bitmap at all, just words and more words to fill the header";
  EXPECT_EQ(platform::CreateBitmapFromBmp(text, sizeof(text)), nullptr);
}

// An icon of one 2 x 2 picture at 4 bits: white at the top left, red at the bottom right,
// the other two transparent.
std::vector<unsigned char> TinyIco() {
  std::vector<unsigned char> img;
  Info(img, 2, 4, 4, 16);
  std::uint32_t palette[16] = {0x000000, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF0000, 0, 0, 0, 0, 0, 0xFFFFFF};
  for (std::uint32_t c : palette) U32(img, c);
  // Colour rows bottom-up (4 bytes each): bottom row "0 9", top row "F 0".
  for (unsigned char b : {0x09, 0, 0, 0, 0xF0, 0, 0, 0}) img.push_back(b);
  // Mask rows bottom-up: bottom row "1 0", top row "0 1".
  for (unsigned char b : {0x80, 0, 0, 0, 0x40, 0, 0, 0}) img.push_back(b);
  std::vector<unsigned char> v;
  U16(v, 0);
  U16(v, 1);
  U16(v, 1);
  v.insert(v.end(), {2, 2, 16, 0});
  U16(v, 1);
  U16(v, 4);
  U32(v, static_cast<std::uint32_t>(img.size()));
  U32(v, 22);
  v.insert(v.end(), img.begin(), img.end());
  return v;
}

TEST(Icons, DrawIconAppliesTheMaskAndGivesArgbPixels) {
  const auto bytes = TinyIco();
  platform::RegisterResource(ResourceType::GroupIcon, 9003, std::as_bytes(std::span(bytes)));
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(9003));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(9003)), icon);  // shared
  Canvas c(4, 4, 0x123456);
  EXPECT_TRUE(::DrawIcon(c.DC()->GetSafeHdc(), 1, 1, icon));
  EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
  EXPECT_EQ(c.At(2, 1), 0x123456u);
  EXPECT_EQ(c.At(1, 2), 0x123456u);
  EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
  const platform::IconImage image = platform::GetIconImage(icon, 32);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(image.argb[0], 0xFFFFFFFFu);
  EXPECT_EQ(image.argb[1] >> 24, 0u);
  EXPECT_EQ(image.argb[3], 0xFFFF0000u);
  platform::UnregisterResource(ResourceType::GroupIcon, 9003);

  EXPECT_EQ(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(9004)), nullptr);
  EXPECT_TRUE(platform::GetIconImage(nullptr, 32).IsEmpty());
  EXPECT_FALSE(::DrawIcon(c.DC()->GetSafeHdc(), 0, 0, nullptr));
  auto cut = bytes;
  cut.resize(bytes.size() - 3);
  EXPECT_EQ(platform::CreateIconFromIco(cut.data(), cut.size()), nullptr);
}

TEST(DialogUnits, ConvertCornerByCornerWithTheFontsBaseUnits) {
  const SIZE base = platform::DialogBaseUnits(platform::kDialogFontFace, platform::kDialogFontPoints);
  EXPECT_GE(base.cx, 5);
  EXPECT_LE(base.cx, 8);
  EXPECT_GE(base.cy, 12);
  EXPECT_LE(base.cy, 16);
  // Two controls that touch in dialog units still touch in pixels.
  const SIZE b{6, 13};
  const RECT left = platform::DialogItemRect(7, 7, 209, 200, b);
  EXPECT_EQ(left, (RECT{MulDiv(7, 6, 4), MulDiv(7, 13, 8), MulDiv(216, 6, 4), MulDiv(207, 13, 8)}));
  EXPECT_EQ(platform::DialogItemRect(216, 7, 10, 10, b).left, left.right);
}

}  // namespace
