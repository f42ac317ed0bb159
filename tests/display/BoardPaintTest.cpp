#include <gtest/gtest.h>

#include <memory>

#include "app/MainDialogLayout.h"
#include "app/Resource.h"
#include "board/PieceBoard.h"
#include "board/StageLayout.h"
#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

constexpr COLORREF kErase = 0x00C8D0D4;  // what the window's background erase leaves
constexpr COLORREF kDarkGrey = 0x262626;
constexpr COLORREF kFrameGrey = 0x8C8C8C;
constexpr COLORREF kHover = 0x0000CC;
constexpr COLORREF kButtonText = 0x00CC000C;
constexpr COLORREF kYellow = 0x0000D1E5;
const CString kDone("\x8A\xAE\x90\xAC!!");  // 完成!!

class BoardPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = ReadMainDialogLayout();
    ApplyMainDialogLayout(board, layout);
    window = std::make_unique<Canvas>(layout.client.cx, layout.client.cy, kErase);
  }

  void Paint(const CString& message = CString()) { board.Paint(window->DC(), message); }
  COLORREF At(int x, int y) const { return window->At(x, y); }

  int CountIn(const RECT& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
    }
    return n;
  }

  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> v;
    for (int y = 0; y < window->Height(); ++y) {
      for (int x = 0; x < window->Width(); ++x) v.push_back(At(x, y));
    }
    return v;
  }

  CPieceBoard board;
  MainDialogLayout layout;
  std::unique_ptr<Canvas> window;
};

TEST_F(BoardPaint, FirstPaintBuildsBothBuffersAndLaterPaintsKeepThem) {
  EXPECT_EQ(board.m_dcBoardBuffer.GetSafeHdc(), nullptr);
  Paint();
  EXPECT_FALSE(board.m_bRebuildBoardBuffer);
  EXPECT_FALSE(board.m_bRebuildStopBuffer);
  const HDC boardDc = board.m_dcBoardBuffer.GetSafeHdc();
  const HDC stopDc = board.m_dcStopBuffer.GetSafeHdc();
  const HGDIOBJ boardBm = board.m_bmBoardBuffer.GetSafeHandle();
  const HGDIOBJ stopBm = board.m_bmStopBuffer.GetSafeHandle();
  ASSERT_NE(boardDc, nullptr);
  ASSERT_NE(stopBm, nullptr);
  BITMAP info{};
  board.m_bmBoardBuffer.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, layout.board.right);
  EXPECT_EQ(info.bmHeight, layout.board.bottom);
  board.m_bmStopBuffer.GetBitmap(&info);
  EXPECT_EQ(info.bmWidth, layout.stop.right);
  EXPECT_EQ(info.bmHeight, layout.stop.bottom);
  board.m_bPlaying = 1;
  Paint(kDone);
  board.m_bPlaying = 0;
  Paint();
  EXPECT_EQ(board.m_dcBoardBuffer.GetSafeHdc(), boardDc);
  EXPECT_EQ(board.m_dcStopBuffer.GetSafeHdc(), stopDc);
  EXPECT_EQ(board.m_bmBoardBuffer.GetSafeHandle(), boardBm);
  EXPECT_EQ(board.m_bmStopBuffer.GetSafeHandle(), stopBm);
}

TEST_F(BoardPaint, TitleScreenShowsNoGridPiecesStopOrMessageWhateverTheBoardHolds) {
  Paint();
  const auto empty = Snapshot();
  CStageLayout::Setup(&board, 2);
  ASSERT_GT(board.CountPieces(), 1);
  Paint(kDone);
  EXPECT_EQ(Snapshot(), empty);
  EXPECT_EQ(At(layout.board.left, layout.board.top), 0u);  // where the grid would start
  EXPECT_EQ(CountIn(layout.board, kYellow), 0);
  const RECT& stop = layout.stop;
  EXPECT_EQ(CountIn(stop, kErase), (stop.right - stop.left) * (stop.bottom - stop.top));
}

TEST_F(BoardPaint, TitleBoxAndButtonsInTheirColoursWithHover) {
  board.UpdateHover(POINT{layout.start.left + 2, layout.start.top + 2});
  Paint();
  EXPECT_EQ(At(layout.title.left, layout.title.top), kFrameGrey);
  EXPECT_EQ(At(layout.title.left + 1, layout.title.top + 1), kDarkGrey);
  EXPECT_GT(CountIn(layout.title, 0x0000CC), 20);  // the caption
  EXPECT_EQ(At(layout.start.left, layout.start.top), kFrameGrey);
  EXPECT_EQ(At(layout.start.left + 1, layout.start.top + 1), kHover);
  EXPECT_GT(CountIn(layout.start, kButtonText), 10);
  EXPECT_EQ(At(layout.exit.left + 1, layout.exit.top + 1), kDarkGrey);
  EXPECT_GT(CountIn(layout.exit, kButtonText), 10);
  EXPECT_EQ(At(layout.board.left + 1, layout.board.top + 1), 0u);

  board.UpdateHover(POINT{0, 0});
  Paint();
  EXPECT_EQ(At(layout.start.left + 1, layout.start.top + 1), kDarkGrey);
  EXPECT_GT(CountIn(layout.start, kButtonText), 10);
}

TEST_F(BoardPaint, PlayScreenDrawsGridCoinsThroughTheirMaskAndTheStopButton) {
  board.m_bPlaying = 1;
  board.PlacePiece(1, 0);
  Paint();
  // An empty cell: the outline on black.
  const RECT empty = board.GetGridCell(3, 3);
  EXPECT_EQ(At(empty.left, empty.top), kDarkGrey);
  EXPECT_EQ(At(empty.right - 1, empty.bottom - 1), kDarkGrey);
  EXPECT_EQ(At((empty.left + empty.right) / 2, (empty.top + empty.bottom) / 2), 0u);

  // The occupied cell: black around the coin (the outline ANDed with the near-white
  // background), the coin's own grey in the middle.
  const RECT cell = board.GetCellRect(1, 0);
  EXPECT_EQ(At(cell.left + 1, cell.top + 1), 0u);
  const RECT grid = board.GetGridCell(1, 0);
  EXPECT_EQ(At(grid.left, grid.top), 0x242424u);
  CBitmap coin;
  ASSERT_TRUE(coin.LoadBitmap(IDB_PIECE));
  CDC coinDc;
  coinDc.CreateCompatibleDC(nullptr);
  CBitmap* old = coinDc.SelectObject(&coin);
  const int w = cell.right - cell.left, h = cell.bottom - cell.top;
  const int dx = w / 2, dy = h / 2;
  const COLORREF want = coinDc.GetPixel(dx * 60 / w, dy * 60 / h);
  coinDc.SelectObject(old);
  EXPECT_EQ(At(cell.left + dx, cell.top + dy), want);
  EXPECT_EQ(GetRValue(want), GetBValue(want));
  EXPECT_GT(GetRValue(want), 0);

  EXPECT_EQ(At(layout.stop.left, layout.stop.top), kDarkGrey);
  EXPECT_EQ(At(layout.stop.left + 1, layout.stop.top + 1), kDarkGrey);
  EXPECT_GT(CountIn(layout.stop, kYellow), 10);
  board.UpdateHover(POINT{layout.stop.left + 1, layout.stop.top + 1});
  Paint();
  EXPECT_EQ(At(layout.stop.left + 1, layout.stop.top + 1), kHover);
}

TEST_F(BoardPaint, CompletionMessageIsCentredOverItsShadowThreePixelsLowerRight) {
  board.m_bPlaying = 1;
  CStageLayout::Setup(&board, 2);
  Paint();
  const auto without = Snapshot();
  Paint(kDone);
  const auto with = Snapshot();
  RECT text{INT32_MAX, INT32_MAX, -1, -1}, shadow = text;
  auto grow = [](RECT& r, int x, int y) {
    r.left = std::min<LONG>(r.left, x);
    r.top = std::min<LONG>(r.top, y);
    r.right = std::max<LONG>(r.right, x + 1);
    r.bottom = std::max<LONG>(r.bottom, y + 1);
  };
  for (int y = layout.board.top; y < layout.board.bottom; ++y) {
    for (int x = layout.board.left; x < layout.board.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * window->Width() + x;
      if (with[i] == kYellow) grow(text, x, y);
      if (with[i] == kDarkGrey && without[i] != kDarkGrey) grow(shadow, x, y);
    }
  }
  ASSERT_GE(text.right, 0);
  ASSERT_GE(shadow.right, 0);
  EXPECT_NEAR((text.left + text.right) / 2.0, (layout.board.left + layout.board.right) / 2.0, 3.0);
  EXPECT_NEAR((text.top + text.bottom) / 2.0, (layout.board.top + layout.board.bottom) / 2.0, 8.0);
  EXPECT_NEAR(shadow.right - text.right, 3, 1);
  EXPECT_NEAR(shadow.bottom - text.bottom, 3, 1);
}

TEST_F(BoardPaint, MissingCoinPictureDrawsNoPieceAndCrashesNothing) {
  const auto saved = platform::FindResource(ResourceType::Bitmap, IDB_PIECE);
  ASSERT_FALSE(saved.empty());
  platform::UnregisterResource(ResourceType::Bitmap, IDB_PIECE);
  board.m_bPlaying = 1;
  board.PlacePiece(2, 2);
  Paint();
  platform::RegisterResource(ResourceType::Bitmap, IDB_PIECE, saved);
  const RECT cell = board.GetCellRect(2, 2);
  EXPECT_EQ(At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), 0u);
  board.Paint(nullptr, kDone);
}

TEST(EmptyPanel, PaintsWithoutRectanglesWithoutDrawing) {
  CPieceBoard board;
  Canvas window(50, 50, kErase);
  board.Paint(window.DC(), kDone);
  board.m_bPlaying = 1;
  board.Paint(window.DC(), kDone);
  EXPECT_EQ(window.CountNot(kErase), 0);
}

}  // namespace
