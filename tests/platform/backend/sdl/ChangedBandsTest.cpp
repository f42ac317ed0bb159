// Only what changed reaches the window system's copy, and the rectangles returned cover every
// change: a present built on them shows exactly what a present of the whole area would.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/ChangedBands.h"

namespace {

constexpr int kW = 45, kH = 30;

struct Change {
  int x, y, w, h;
};

TEST(ChangedBands, CopiesTheChangesAndCoversThemWithOneRectanglePerRunOfRows) {
  const struct {
    const char* what;
    std::vector<Change> changes;
    std::vector<RECT> expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"one cell", {{5, 6, 3, 4}}, {{5, 6, 8, 10}}},
      {"three cells in a column, touching", {{10, 0, 5, 5}, {10, 5, 5, 5}, {10, 10, 5, 5}}, {{10, 0, 15, 15}}},
      {"two cells apart", {{0, 0, 2, 2}, {30, 20, 4, 3}}, {{0, 0, 2, 2}, {30, 20, 34, 23}}},
      {"side by side", {{1, 1, 2, 2}, {20, 1, 2, 2}}, {{1, 1, 22, 3}}},
      {"the corners", {{0, 0, 1, 1}, {44, 29, 1, 1}}, {{0, 0, 1, 1}, {44, 29, 45, 30}}},
      {"three pixels apart in a row", {{3, 7, 1, 1}, {19, 7, 1, 1}, {37, 7, 1, 1}}, {{3, 7, 38, 8}}},
      {"a whole row", {{0, 9, 45, 1}}, {{0, 9, 45, 10}}},
  };
  for (const auto& k : cases) {
    std::vector<std::uint32_t> now(kW * kH, 0x111111), shown(kW * kH, 0x111111);
    for (const Change& c : k.changes)
      for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) now[y * kW + x] = 0x00ABCDEF;
    const std::vector<RECT> rects =
        platform::sdl::CopyChangedBands(now.data(), kW, shown.data(), kW, RECT{0, 0, kW, kH});
    EXPECT_EQ(shown, now) << k.what;
    ASSERT_EQ(rects.size(), k.expected.size()) << k.what;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].left, k.expected[i].left) << k.what;
      EXPECT_EQ(rects[i].top, k.expected[i].top) << k.what;
      EXPECT_EQ(rects[i].right, k.expected[i].right) << k.what;
      EXPECT_EQ(rects[i].bottom, k.expected[i].bottom) << k.what;
    }
  }
}

TEST(ChangedBands, LooksOnlyInsideTheAreaAndHonoursBothStrides) {
  // The copy is wider than the window, as a window system's surface may be; the area is
  // inside both, off their edges.
  constexpr int kToStride = kW + 8;
  std::vector<std::uint32_t> now(kW * kH, 1), shown(kToStride * kH, 0);
  const RECT area{4, 3, 41, 9};
  const auto rects = platform::sdl::CopyChangedBands(now.data(), kW, shown.data(), kToStride, area);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].left, 4);
  EXPECT_EQ(rects[0].top, 3);
  EXPECT_EQ(rects[0].right, 41);
  EXPECT_EQ(rects[0].bottom, 9);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kToStride; ++x) {
      const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
      EXPECT_EQ(shown[y * kToStride + x], inside ? 1u : 0u) << x << "," << y;
    }
}

}  // namespace
