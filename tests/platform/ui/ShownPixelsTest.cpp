// The record of what the screen shows must tell exactly which pixels a repaint changed, frame
// after frame: a change it misses stays off the screen, a rectangle wider than the changes
// sends more than needed. It keeps rows as runs of one colour and the pixels between them,
// and rewrites only the changed part of a row, so the cases that matter are changes at the
// edges of runs and of the compare's 16-pixel blocks, and many frames in a row, each built on
// the record the last one left. A screen of the test's own, brought up to date from the
// rectangles alone, must always end up as the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/ui/ShownPixels.h"

namespace {

using platform::CShownPixels;
using platform::Surface;

// 45 pixels: two whole blocks of 16 and a tail of 13.
constexpr int kW = 45, kH = 30;

struct Frame {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kW * kH, 0x111111);
  Surface View() { return Surface{pixels.data(), kW, kH, kW}; }
  void Fill(int x, int y, int w, int h, std::uint32_t colour) {
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) pixels[row * kW + col] = colour;
  }
};

// The exact changed bands: per run of changed rows, from the leftmost to the rightmost change.
std::vector<RECT> ExpectedBands(const std::vector<std::uint32_t>& now, const std::vector<std::uint32_t>& shown,
                                const RECT& area) {
  std::vector<RECT> bands;
  bool open = false;
  for (int y = area.top; y < area.bottom; ++y) {
    int first = -1, end = -1;
    for (int x = area.left; x < area.right; ++x) {
      if (now[y * kW + x] == shown[y * kW + x]) continue;
      if (first < 0) first = x;
      end = x + 1;
    }
    if (first < 0) {
      open = false;
      continue;
    }
    if (!open) {
      bands.push_back(RECT{first, y, end, y + 1});
      open = true;
    } else {
      bands.back().left = std::min<LONG>(bands.back().left, first);
      bands.back().right = std::max<LONG>(bands.back().right, end);
      bands.back().bottom = y + 1;
    }
  }
  return bands;
}

// Sends what FindChanges names to `screen`, as the window system takes it.
void Send(CShownPixels& shown, Frame& frame, std::vector<std::uint32_t>& screen, const RECT& area, const char* what) {
  const std::vector<RECT> rects = shown.FindChanges(frame.View(), area);
  const std::vector<RECT> expected = ExpectedBands(frame.pixels, screen, area);
  ASSERT_EQ(rects.size(), expected.size()) << what;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i], expected[i]) << what << ", band " << i;
    for (LONG y = rects[i].top; y < rects[i].bottom; ++y)
      for (LONG x = rects[i].left; x < rects[i].right; ++x) screen[y * kW + x] = frame.pixels[y * kW + x];
  }
  shown.ChangesSent(frame.View());
}

TEST(ShownPixels, FindsExactlyTheChangedPixelsAtTheEdgesOfRunsAndBlocks) {
  // Runs of the background, a box of another colour, and a row of pixels each unlike its
  // neighbours (the edges of text), so the record holds both kinds of token.
  const struct {
    const char* what;
    int x, y, w, h;
  } cases[] = {
      {"one cell", 5, 6, 3, 4},
      {"a whole row", 0, 9, 45, 1},
      {"the first pixel", 0, 0, 1, 1},
      {"the last pixel", 44, 29, 1, 1},
      {"the last pixel of a block", 15, 2, 1, 1},
      {"the first pixel of a block", 16, 2, 1, 1},
      {"across a block's edge", 14, 2, 4, 1},
      {"only in the tail", 33, 4, 9, 1},
      {"the box's left edge", 9, 12, 2, 3},
      {"the box's right edge", 29, 12, 2, 3},
      {"inside the box", 12, 13, 5, 2},
      {"within the varied row", 20, 20, 3, 1},
      {"the varied row's ends", 0, 20, 45, 1},
      {"a run across the varied row", 7, 18, 30, 5},
  };
  for (const auto& k : cases) {
    Frame frame;
    frame.Fill(10, 10, 20, 8, 0x00C0C0C0);
    for (int x = 0; x < kW; ++x) frame.pixels[20 * kW + x] = 0x00010203u * static_cast<std::uint32_t>(x);
    const std::vector<std::uint32_t> before = frame.pixels;
    std::vector<std::uint32_t> screen = frame.pixels;
    CShownPixels shown;
    shown.Reset(frame.View());
    const RECT whole{0, 0, kW, kH};
    frame.Fill(k.x, k.y, k.w, k.h, 0x00ABCDEF);
    Send(shown, frame, screen, whole, k.what);
    EXPECT_EQ(screen, frame.pixels) << k.what;
    // Back as it was: the record must have taken the change in, or it finds the wrong pixels.
    frame.pixels = before;
    Send(shown, frame, screen, whole, k.what);
    EXPECT_EQ(screen, frame.pixels) << k.what;
    EXPECT_TRUE(shown.FindChanges(frame.View(), whole).empty()) << k.what;
  }
}

TEST(ShownPixels, StaysExactOverManyFramesOfRandomChangesAndAreas) {
  // Boxes of a few colours (runs that split, join and touch), noise (pixels as they are) and
  // single pixels, each frame sent within an area of its own that may leave changes outside
  // for a later frame to find.
  std::mt19937 random(20261231);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  const std::uint32_t colours[] = {0x111111, 0x00D4D0C8, 0x00FF0000, 0x00000000};
  Frame frame;
  std::vector<std::uint32_t> screen = frame.pixels;
  CShownPixels shown;
  shown.Reset(frame.View());
  for (int round = 0; round < 400; ++round) {
    for (int edits = pick(4) + 1; edits > 0; --edits) {
      const int x = pick(kW), y = pick(kH);
      const int w = std::min(pick(kW) + 1, kW - x), h = std::min(pick(8) + 1, kH - y);
      switch (pick(3)) {
        case 0:
          frame.Fill(x, y, w, h, colours[pick(4)]);
          break;
        case 1:
          for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) frame.pixels[row * kW + col] = colours[pick(4)] ^ random() % 3;
          break;
        default:
          frame.pixels[y * kW + x] ^= 1;
          break;
      }
    }
    const bool whole = pick(2) == 0;
    const int left = whole ? 0 : pick(kW), top = whole ? 0 : pick(kH);
    const RECT area{left, top, whole ? kW : left + pick(kW - left) + 1, whole ? kH : top + pick(kH - top) + 1};
    Send(shown, frame, screen, area, "round");
    if (whole) {
      ASSERT_EQ(screen, frame.pixels) << "round " << round;
    }
    if (HasFailure()) return;
  }
}

// The main dialog's size, with a board of 5 x 5 cells and a coin of shaded pixels in one.
constexpr int kDialogW = 395, kDialogH = 368;

std::vector<std::uint32_t> BoardFrame(int coinCol, int coinRow) {
  std::vector<std::uint32_t> pixels(kDialogW * kDialogH, 0x00D4D0C8);
  for (int y = 11; y < 311; ++y)
    for (int x = 11; x < 324; ++x) pixels[y * kDialogW + x] = (x - 11) % 63 == 0 || (y - 11) % 60 == 0 ? 0x404040 : 0;
  const int left = 11 + coinCol * 63 + 4, top = 11 + coinRow * 60 + 2;
  for (int y = top; y < top + 55; ++y)
    for (int x = left; x < left + 55; ++x) pixels[y * kDialogW + x] = static_cast<std::uint32_t>(x * 3 + y * 5) & 0xFF;
  return pixels;
}

TEST(ShownPixels, KeepsTheDialogInAFractionOfItsPixelsFrameAfterFrame) {
  // A coin jumping from cell to cell and back: the record must not grow with the frames,
  // as it would where rows that shared a changed row's tokens each kept a copy.
  std::vector<std::uint32_t> pixels = BoardFrame(2, 2);
  const Surface view{pixels.data(), kDialogW, kDialogH, kDialogW};
  const RECT whole{0, 0, kDialogW, kDialogH};
  CShownPixels shown;
  shown.Reset(view);
  const std::size_t first = shown.Bytes();
  EXPECT_LT(first, pixels.size() * sizeof(std::uint32_t) / 10);
  const int cells[][2] = {{2, 0}, {4, 0}, {4, 2}, {2, 2}};
  for (int round = 0; round < 20; ++round) {
    for (const auto& cell : cells) {
      const std::vector<std::uint32_t> next = BoardFrame(cell[0], cell[1]);
      std::copy(next.begin(), next.end(), pixels.begin());
      shown.FindChanges(view, whole);
      shown.ChangesSent(view);
      ASSERT_TRUE(shown.FindChanges(view, whole).empty());
      shown.ChangesSent(view);
    }
  }
  EXPECT_LT(shown.Bytes(), first * 3 / 2);
}

}  // namespace
