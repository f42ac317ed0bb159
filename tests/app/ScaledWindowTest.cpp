// The game on a high-resolution desktop: the window shown at 2 x and 3 x its size. What the
// screen shows must be the 1 x game with every pixel an exact n x n block, the game itself
// must draw exactly what it draws at 1 x, and input at the screen's pixels must reach the
// pixels of the game they cover (a stage played through to its saved count).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

using Way = CGameView::Way;

std::vector<COLORREF> SurfaceOf(const platform::headless::CHeadlessWindow& window) {
  std::vector<COLORREF> pixels;
  const SIZE size = window.Size();
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) pixels.push_back(window.Pixel(x, y));
  return pixels;
}

// Every pixel of the screen's frame is the surface pixel it covers; on failure, the first
// pixel that is not.
::testing::AssertionResult FrameIsBlocksOfSurface(const platform::headless::CHeadlessWindow& window, int scale) {
  const SIZE frame = window.FrameSize();
  const SIZE size = window.Size();
  if (frame.cx != size.cx * scale || frame.cy != size.cy * scale) {
    return ::testing::AssertionFailure() << "frame " << frame.cx << " x " << frame.cy << " for a surface of " << size.cx
                                         << " x " << size.cy;
  }
  for (int y = 0; y < frame.cy; ++y) {
    for (int x = 0; x < frame.cx; ++x) {
      if (window.FramePixel(x, y) != window.Pixel(x / scale, y / scale)) {
        return ::testing::AssertionFailure()
               << "frame pixel " << x << ", " << y << " is " << std::hex << window.FramePixel(x, y)
               << ", the surface's " << window.Pixel(x / scale, y / scale);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool ShowsPieces(const CGameView& view, const std::set<std::pair<int, int>>& pieces) {
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row)
      if (view.HasPiece(col, row) != (pieces.count({col, row}) == 1)) return false;
  return true;
}

struct Screens {
  std::vector<COLORREF> title;
  std::vector<COLORREF> played;  // the cleared stage once its message has gone
};

// Plays stage 1 with the window shown `scale` times its size; input goes to screen pixels.
// A click uses the far corner of the game pixel's block, the double-click's two presses the
// two far corners, so the mapping back must round down.
Screens PlayStageOne(int scale) {
  CGameFolder folder;
  EXPECT_TRUE(folder.IsReady());
  auto& screen = platform::headless::Screen();
  CGameScript script;
  screen.SetWindowScale(scale);
  auto screens = std::make_shared<Screens>();

  const auto at = [scale](POINT pt, int corner) { return POINT{pt.x * scale + corner, pt.y * scale + corner}; };
  const auto click = [&screen, at, scale](POINT pt) {
    const POINT p = at(pt, scale - 1);
    screen.Click(CGameView::Take().Window(), p.x, p.y);
  };
  const auto doubleClick = [&screen, at, scale](POINT pt) {
    const std::uint32_t t = screen.Now();
    const POINT first = at(pt, 0);
    const POINT second = at(pt, scale - 1);
    screen.Click(CGameView::Take().Window(), first.x, first.y, t);
    screen.Click(CGameView::Take().Window(), second.x, second.y, t);
  };

  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([screens, scale, click] {
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(FrameIsBlocksOfSurface(*view.Window(), scale)) << "title screen at " << scale << " x";
    screens->title = SurfaceOf(*view.Window());
    click(CGameView::Centre(view.m_rcStart));
  });
  script.WaitFor("stage 1", [] {
    const CGameView view = CGameView::Take();
    return view.ShowsPlay() && ShowsPieces(view, {{1, 0}, {2, 1}, {2, 2}});
  });
  script.Do([doubleClick] {
    const CGameView view = CGameView::Take();
    doubleClick(view.JumpPoint(2, 2, Way::Up));
  });
  script.WaitFor("the first jump", [] { return ShowsPieces(CGameView::Take(), {{1, 0}, {2, 0}}); });
  script.Do([doubleClick] {
    const CGameView view = CGameView::Take();
    doubleClick(view.JumpPoint(1, 0, Way::Right));
  });
  script.WaitFor(
      "the completion message", [] { return CGameView::Take().ShowsMessage(); }, 1500);
  script.Do([scale] {
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(FrameIsBlocksOfSurface(*view.Window(), scale)) << "completion message at " << scale << " x";
  });
  script.WaitFor(
      "the completion message to go", [] { return !CGameView::Take().ShowsMessage(); }, 3500);
  // The message is drawn while the worker finishes the stage, so only the screen after it is
  // the same at every run.
  script.Do([screens] { screens->played = SurfaceOf(*CGameView::Take().Window()); });
  script.Do([click] { click(CGameView::Centre(CGameView::Take().m_rcStop)); });
  script.WaitFor("the title screen after Stop", [] { return CGameView::Take().ShowsTitle(); });
  script.Do([click] { click(CGameView::Centre(CGameView::Take().m_rcExit)); });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted()) << "at " << scale << " x";
  EXPECT_NE(folder.ReadIni().find("Stage=1"), std::string::npos) << folder.ReadIni();
  screen.SetWindowScale(1);
  return *screens;
}

TEST(ScaledWindow, ShowsTheOneTimesGameInExactBlocksAndPlaysAtScreenPixels) {
  const Screens reference = PlayStageOne(1);
  ASSERT_FALSE(reference.title.empty());
  for (const int scale : {2, 3}) {
    const Screens scaled = PlayStageOne(scale);
    EXPECT_TRUE(scaled.title == reference.title) << "the title screen drawn at " << scale << " x differs from 1 x";
    EXPECT_TRUE(scaled.played == reference.played) << "the cleared stage drawn at " << scale << " x differs from 1 x";
  }
}

}  // namespace
