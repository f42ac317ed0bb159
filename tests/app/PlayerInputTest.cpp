// How the main window answers the mouse and the system menu, one scenario per run of the
// game, each from a count below zero read from the file (so every stage button starts
// disabled while stage 1 stays selected): hover on the drawn buttons, a double-click on the
// title screen, a press outside Start released inside it, clearing a stage from a negative
// count, Stop and Start again (also during the completion pause), and the About box from
// the system menu.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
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

// --- Steps the scenarios share ------------------------------------------------------------

bool StartPosition() {
  const CGameView v = CGameView::Take();
  return v.ShowsPlay() && v.HasPiece(1, 0) && v.HasPiece(2, 1) && v.HasPiece(2, 2) && !v.HasPiece(2, 0) &&
         !v.HasPiece(3, 0) && !v.ShowsMessage();
}

void Click(CGameScript& script, RECT CGameView::*button) {
  script.Do([button] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.*button));
  });
}

void Jump(CGameScript& script, int col, int row, CGameView::Way way) {
  script.Do([col, row, way] {
    const CGameView view = CGameView::Take();
    view.DoubleClick(view.JumpPoint(col, row, way));
  });
}

void StartStageOne(CGameScript& script) {
  Click(script, &CGameView::m_rcStart);
  script.WaitFor("stage 1 on the play screen", StartPosition);
}

// Stage 1 goes in two jumps: (2,2) up over (2,1), then (1,0) right over (2,0).
void FirstJump(CGameScript& script) {
  Jump(script, 2, 2, CGameView::Way::Up);
  script.WaitFor("the first jump", [] { return CGameView::Take().HasPiece(2, 0); });
}

void ClearStageOne(CGameScript& script) {
  FirstJump(script);
  Jump(script, 1, 0, CGameView::Way::Right);
  script.WaitFor(
      "the completion message", [] { return CGameView::Take().ShowsMessage(); }, 1500);
}

void StopToTitle(CGameScript& script) {
  Click(script, &CGameView::m_rcStop);
  script.WaitFor("the title screen after Stop", [] { return CGameView::Take().ShowsTitle(); });
}

// --- The scenarios ------------------------------------------------------------------------

// The drawn Start button lights up under the pointer and goes dark again.
void HoverLightsStartAndLeavingDarkensIt(CGameScript& script) {
  script.Do([] {
    const CGameView view = CGameView::Take();
    EXPECT_EQ(view.Pixel(InsideEdge(view.m_rcStart)), kButtonFace);
    const POINT pt = CGameView::Centre(view.m_rcStart);
    platform::headless::Screen().MouseMove(view.Window(), pt.x, pt.y);
  });
  script.WaitFor("Start lit", [] {
    const CGameView v = CGameView::Take();
    return v.Pixel(InsideEdge(v.m_rcStart)) == kButtonHover;
  });
  script.Do([] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.Cell(0, 4));
    platform::headless::Screen().MouseMove(view.Window(), pt.x, pt.y);
  });
  script.WaitFor("Start dark", [] {
    const CGameView v = CGameView::Take();
    return v.Pixel(InsideEdge(v.m_rcStart)) == kButtonFace;
  });
}

// No repaint asked for, no pixel changed.
void DoubleClickOnTheTitleScreenDoesNothing(CGameScript& script) {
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
}

// Only the release counts, so the stage starts; and the selected stage plays although its
// button is disabled.
void PressOutsideStartReleasedInsideStarts(CGameScript& script) {
  script.Do([] {
    const CGameView view = CGameView::Take();
    const POINT outside = CGameView::Centre(view.Cell(0, 4));
    const POINT inside = CGameView::Centre(view.m_rcStart);
    auto& screen = platform::headless::Screen();
    screen.Press(view.Window(), outside.x, outside.y);
    screen.MouseMove(view.Window(), inside.x, inside.y);
    screen.Release(view.Window(), inside.x, inside.y);
  });
  script.WaitFor("stage 1 on the play screen", StartPosition);
}

// Stages 1 and 2 open; after the stage the cleared board takes no jump.
void ClearingFromANegativeCountOpensTwoStages(CGameScript& script) {
  StartStageOne(script);
  FirstJump(script);
  Jump(script, 1, 0, CGameView::Way::Right);
  script.WaitFor(
      "stages 1 and 2 open",
      [] {
        const CGameView v = CGameView::Take();
        return v.Control(IDC_STAGE1)->IsWindowEnabled() && v.Control(IDC_STAGE1 + 1)->IsWindowEnabled();
      },
      1500);
  script.Do([] { EXPECT_FALSE(CGameView::Take().Control(IDC_STAGE1 + 2)->IsWindowEnabled()); });
  script.WaitFor(
      "the message to go", [] { return !CGameView::Take().ShowsMessage(); }, 3500);
  Jump(script, 3, 0, CGameView::Way::Left);
  script.Wait(100);
  script.Do([] {
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(view.HasPiece(3, 0));
    EXPECT_FALSE(view.HasPiece(1, 0));
  });
  StopToTitle(script);
}

// A fresh start position, nothing of the stopped stage left.
void StopMidStageThenStartGivesAFreshStart(CGameScript& script) {
  StartStageOne(script);
  FirstJump(script);
  StopToTitle(script);
  Click(script, &CGameView::m_rcStart);
  script.WaitFor("a fresh stage 1 after a stopped one", StartPosition);
}

void StopAndStartDuringThePauseGiveAFreshStart(CGameScript& script) {
  StartStageOne(script);
  ClearStageOne(script);
  script.Do([] {
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStop));
    view.Click(CGameView::Centre(view.m_rcStart));
  });
  script.WaitFor("a fresh stage 1 started during the pause", StartPosition);
  StopToTitle(script);
}

// A right-click opens the system menu, A is the About item's key; the main window takes no
// input while the box is up.
void AboutBoxFromTheSystemMenuHoldsTheMainWindow(CGameScript& script) {
  script.Do([] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.Cell(0, 4));
    platform::headless::Screen().Click(view.Window(), pt.x, pt.y, 0, 3);
  });
  script.WaitFor("the system menu", [] { return platform::CUiLoop::Instance().IsMenuOpen(); });
  script.Do([] { CGameView::Take().Key('A'); });
  script.WaitFor("the About box", [] { return platform::headless::Screen().Windows().size() == 2; });
  script.Do([] {
    auto& screen = platform::headless::Screen();
    EXPECT_EQ(screen.TopWindow()->Title(), "Ringleaper\u306E\uFF8A\uFF9E\uFF70\uFF7C\uFF9E\uFF6E\uFF9D\u60C5\u5831");
    EXPECT_TRUE(screen.TopWindow()->IsVisible());
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcStart));
  });
  script.Wait(100);
  script.Do([] {
    EXPECT_TRUE(CGameView::Take().ShowsTitle());
    auto& screen = platform::headless::Screen();
    screen.Key(screen.TopWindow(), VK_RETURN);
  });
  script.WaitFor("the About box to close", [] { return platform::headless::Screen().Windows().size() == 1; });
}

struct InputCase {
  const char* name;
  void (*scenario)(CGameScript&);
  const char* saved;  // the file after the run: a count no clear raised stays as written
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

const InputCase kCases[] = {
    {"HoverLightsStartAndLeavingDarkensIt", HoverLightsStartAndLeavingDarkensIt, "[Param]\nStage=-3\n"},
    {"DoubleClickOnTheTitleScreenDoesNothing", DoubleClickOnTheTitleScreenDoesNothing, "[Param]\nStage=-3\n"},
    {"PressOutsideStartReleasedInsideStarts", PressOutsideStartReleasedInsideStarts, "[Param]\nStage=-3\n"},
    {"ClearingFromANegativeCountOpensTwoStages", ClearingFromANegativeCountOpensTwoStages, "[Param]\nStage=1\n"},
    {"StopMidStageThenStartGivesAFreshStart", StopMidStageThenStartGivesAFreshStart, "[Param]\nStage=-3\n"},
    {"StopAndStartDuringThePauseGiveAFreshStart", StopAndStartDuringThePauseGiveAFreshStart, "[Param]\nStage=1\n"},
    {"AboutBoxFromTheSystemMenuHoldsTheMainWindow", AboutBoxFromTheSystemMenuHoldsTheMainWindow, "[Param]\nStage=-3\n"},
};

class PlayerInput : public testing::TestWithParam<InputCase> {};

TEST_P(PlayerInput, OnTheMainWindow) {
  const InputCase& c = GetParam();
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  folder.WriteIni("[Param]\nStage=-3\n");

  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(view.Control(IDC_STAGE1 + i)->IsWindowEnabled()) << "stage " << i + 1;
    EXPECT_EQ(static_cast<CButton*>(view.Control(IDC_STAGE1))->GetCheck(), BST_CHECKED);
  });
  c.scenario(script);
  script.Do([] { CGameView::Take().Key(VK_ESCAPE); });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted());
  EXPECT_EQ(folder.ReadIni(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PlayerInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InputCase>& test) { return std::string(test.param.name); });

}  // namespace
