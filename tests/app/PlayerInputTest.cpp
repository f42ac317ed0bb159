// How the main window answers the mouse and the system menu, in one run of the game with a
// count below zero read from the file (so every stage button starts disabled while stage 1
// stays selected): hover on the drawn buttons, a double-click on the title screen, a press
// outside Start released inside it, clearing a stage from a negative count, Stop and Start
// again (also during the completion pause), and the About box from the system menu.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLoop.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

constexpr COLORREF kButtonFace = RGB(38, 38, 38);
constexpr COLORREF kButtonHover = RGB(204, 0, 0);

POINT InsideEdge(const RECT& rc) { return POINT{rc.left + 2, (rc.top + rc.bottom) / 2}; }

std::vector<COLORREF> Snapshot(const CGameView& view) {
  std::vector<COLORREF> pixels;
  const SIZE size = view.Window()->Size();
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) pixels.push_back(view.Window()->Pixel(x, y));
  return pixels;
}

TEST(PlayerInput, MouseAndSystemMenuOnTheMainWindow) {
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  folder.WriteIni("[Param]\nStage=-3\n");

  auto& screen = platform::headless::Screen();
  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(view.Control(IDC_STAGE1 + i)->IsWindowEnabled()) << "stage " << i + 1;
    EXPECT_EQ(static_cast<CButton*>(view.Control(IDC_STAGE1))->GetCheck(), BST_CHECKED);
  });

  // Hover: the drawn Start button lights up under the pointer and goes dark again.
  script.Do([&screen] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.m_rcStart);
    EXPECT_EQ(view.Pixel(InsideEdge(view.m_rcStart)), kButtonFace);
    screen.MouseMove(view.Window(), pt.x, pt.y);
  });
  script.WaitFor("Start lit", [] { const CGameView v = CGameView::Take(); return v.Pixel(InsideEdge(v.m_rcStart)) == kButtonHover; });
  script.Do([&screen] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.Cell(0, 4));
    screen.MouseMove(view.Window(), pt.x, pt.y);
  });
  script.WaitFor("Start dark", [] { const CGameView v = CGameView::Take(); return v.Pixel(InsideEdge(v.m_rcStart)) == kButtonFace; });

  // A double-click on the title screen does nothing: no repaint asked for, no pixel changed.
  auto invalidations = std::make_shared<int>();
  auto pixels = std::make_shared<std::vector<COLORREF>>();
  script.Do([invalidations, pixels] {
    const CGameView view = CGameView::Take();
    *invalidations = view.Dlg()->GetInvalidateCount();
    *pixels = Snapshot(view);
    view.DoubleClick(view.JumpPoint(2, 2, CGameView::Way::Up));
  });
  script.Wait(100);
  script.Do([invalidations, pixels] {
    const CGameView view = CGameView::Take();
    EXPECT_EQ(view.Dlg()->GetInvalidateCount(), *invalidations);
    EXPECT_TRUE(Snapshot(view) == *pixels) << "the title screen changed";
  });

  // Pressed outside Start, released inside: only the release counts, so the stage starts;
  // and the selected stage plays although its button is disabled.
  script.Do([&screen] {
    const CGameView view = CGameView::Take();
    const POINT outside = CGameView::Centre(view.Cell(0, 4));
    const POINT inside = CGameView::Centre(view.m_rcStart);
    screen.Press(view.Window(), outside.x, outside.y);
    screen.MouseMove(view.Window(), inside.x, inside.y);
    screen.Release(view.Window(), inside.x, inside.y);
  });
  script.WaitFor("stage 1 on the play screen", [] {
    const CGameView v = CGameView::Take();
    return v.ShowsPlay() && v.HasPiece(1, 0) && v.HasPiece(2, 1) && v.HasPiece(2, 2) && !v.HasPiece(2, 0);
  });

  // Clearing stage 1 from a negative count opens stages 1 and 2.
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.DoubleClick(view.JumpPoint(2, 2, CGameView::Way::Up));
  });
  script.WaitFor("the first jump", [] { return CGameView::Take().HasPiece(2, 0); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.DoubleClick(view.JumpPoint(1, 0, CGameView::Way::Right));
  });
  script.WaitFor("stages 1 and 2 open", [] {
    const CGameView v = CGameView::Take();
    return v.Control(IDC_STAGE1)->IsWindowEnabled() && v.Control(IDC_STAGE1 + 1)->IsWindowEnabled();
  }, 1500);
  script.Do([] { EXPECT_FALSE(CGameView::Take().Control(IDC_STAGE1 + 2)->IsWindowEnabled()); });

  // After the stage the cleared board takes no jump: the last piece stays where it is.
  script.WaitFor("the message to go", [] { return !CGameView::Take().ShowsMessage(); }, 3500);
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.DoubleClick(view.JumpPoint(3, 0, CGameView::Way::Left));
  });
  script.Wait(100);
  script.Do([] {
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(view.HasPiece(3, 0));
    EXPECT_FALSE(view.HasPiece(1, 0));
    view.Click(CGameView::Centre(view.m_rcStop));
  });
  script.WaitFor("the title screen after Stop", [] { return CGameView::Take().ShowsTitle(); });

  // Stop in the middle of a stage, and Start again: a fresh start position, nothing of the
  // stopped stage left. Then Stop and Start during the completion pause: the same.
  auto startPosition = [] {
    const CGameView v = CGameView::Take();
    return v.ShowsPlay() && v.HasPiece(1, 0) && v.HasPiece(2, 1) && v.HasPiece(2, 2) && !v.HasPiece(2, 0) &&
           !v.HasPiece(3, 0) && !v.ShowsMessage();
  };
  auto clickStart = [] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStart));
  };
  auto jump = [](int col, int row, CGameView::Way way) {
    return [col, row, way] {
      const CGameView view = CGameView::Take();
      view.DoubleClick(view.JumpPoint(col, row, way));
    };
  };
  script.Do(clickStart);
  script.WaitFor("stage 1 again", startPosition);
  script.Do(jump(2, 2, CGameView::Way::Up));
  script.WaitFor("a jump", [] { return CGameView::Take().HasPiece(2, 0); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStop));
  });
  script.WaitFor("the title screen after Stop", [] { return CGameView::Take().ShowsTitle(); });
  script.Do(clickStart);
  script.WaitFor("a fresh stage 1 after a stopped one", startPosition);
  script.Do(jump(2, 2, CGameView::Way::Up));
  script.WaitFor("a jump", [] { return CGameView::Take().HasPiece(2, 0); });
  script.Do(jump(1, 0, CGameView::Way::Right));
  script.WaitFor("the completion message", [] { return CGameView::Take().ShowsMessage(); }, 1500);
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStop));
    view.Click(CGameView::Centre(view.m_rcStart));
  });
  script.WaitFor("a fresh stage 1 started during the pause", startPosition);
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStop));
  });
  script.WaitFor("the title screen", [] { return CGameView::Take().ShowsTitle(); });

  // The About box from the system menu (a right-click opens it; A is the item's key).
  script.Do([&screen] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.Cell(0, 4));
    screen.Click(view.Window(), pt.x, pt.y, 0, 3);
  });
  script.WaitFor("the system menu", [] { return platform::CUiLoop::Instance().IsMenuOpen() == TRUE; });
  script.Do([] { CGameView::Take().Key('A'); });
  script.WaitFor("the About box", [&screen] { return screen.Windows().size() == 2; });
  script.Do([&screen] {
    EXPECT_EQ(screen.TopWindow()->Title(), "Ringleaper\u306E\uFF8A\uFF9E\uFF70\uFF7C\uFF9E\uFF6E\uFF9D\u60C5\u5831");
    EXPECT_TRUE(screen.TopWindow()->IsVisible());
    // The main window takes no input meanwhile: Start is not pressed.
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStart));
  });
  script.Wait(100);
  script.Do([&screen] {
    EXPECT_TRUE(CGameView::Take().ShowsTitle());
    screen.Key(screen.TopWindow(), VK_RETURN);
  });
  script.WaitFor("the About box to close", [&screen] { return screen.Windows().size() == 1; });
  script.Do([] { CGameView::Take().Key(VK_ESCAPE); });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted());
  EXPECT_EQ(folder.ReadIni(), "[Param]\nStage=1\n");
}

}  // namespace
