// The whole game as a player meets it on a first run: all five stages in order, each played
// by double-clicks at the pixels of the converted layout, through the real dialog, the real
// worker thread and the real painting. One run of the application, since every stage opens
// the next.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

using Cell = std::pair<int, int>;  // column, row
using Way = CGameView::Way;

// Only the moving piece's cell and direction are stored; the cell jumped over and the landing cell
// are derived with Step at distances 1 and 2.
struct Jump {
  Cell from;
  Way way;
};

// Each jump removes one piece, so a list that ends with a single piece has one jump fewer than it
// has start cells. The jumps only work in the listed order.
struct Stage {
  std::vector<Cell> start;
  std::vector<Jump> jumps;
};

// The index selects the stage button, so the order must match the game's. Stage 2, for example:
// (3,2) jumps left over (2,2) to (1,2), (2,0) down over (2,1) to (2,2), then (1,2) right over
// (2,2), leaving one piece at (3,2).
const std::vector<Stage> kStages = {
    {{{1, 0}, {2, 1}, {2, 2}}, {{{2, 2}, Way::Up}, {{1, 0}, Way::Right}}},
    {{{2, 0}, {2, 1}, {2, 2}, {3, 2}}, {{{3, 2}, Way::Left}, {{2, 0}, Way::Down}, {{1, 2}, Way::Right}}},
    {{{4, 0}, {4, 1}, {1, 2}, {3, 2}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}},
     {{{4, 0}, Way::Down},
      {{4, 2}, Way::Left},
      {{2, 2}, Way::Left},
      {{0, 2}, Way::Down},
      {{0, 4}, Way::Right},
      {{2, 4}, Way::Up},
      {{4, 3}, Way::Left},
      {{2, 3}, Way::Up}}},
    {{{2, 0}, {0, 2}, {1, 2}, {3, 2}, {3, 3}, {4, 3}},
     {{{4, 3}, Way::Left}, {{0, 2}, Way::Right}, {{2, 3}, Way::Up}, {{2, 0}, Way::Down}, {{3, 2}, Way::Left}}},
    {{{2, 0}, {1, 1}, {2, 1}, {3, 2}, {2, 3}, {4, 3}},
     {{{2, 0}, Way::Down}, {{2, 3}, Way::Up}, {{1, 1}, Way::Right}, {{3, 1}, Way::Down}, {{4, 3}, Way::Left}}},
};

// Rows count downwards, so Up subtracts: two steps up from (2,2) give (2,0). Nothing here keeps
// the result on the board.
Cell Step(Cell c, Way way, int n) {
  switch (way) {
    case Way::Left:
      return {c.first - n, c.second};
    case Way::Right:
      return {c.first + n, c.second};
    case Way::Up:
      return {c.first, c.second - n};
    case Way::Down:
      return {c.first, c.second + n};
  }
  return c;
}

// Exactly these cells show a piece.
bool ShowsPieces(const CGameView& view, const std::set<Cell>& pieces) {
  // A missing piece and an extra one both fail the comparison, but a cell in the set outside
  // columns and rows 0 to 4 would go unnoticed.
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row)
      if (view.HasPiece(col, row) != (pieces.count({col, row}) == 1)) return false;
  return true;
}

bool IsEnabled(int id) { return CGameView::Take().Control(id)->IsWindowEnabled() == TRUE; }

TEST(PlayAllStages, FirstRunClearsEveryStageAndSavesTheCountKeepingTheFile) {
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  const std::string before = "[Window]\nLeft=10\n\n[Param]\nStage=0  ; cleared stages\n\n[Other]\nStage=7\n";
  folder.WriteIni(before);
  const int changes = platform::headless::Screen().KeptStateChangeCount();

  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    // A first run opens stage 1 only; the buttons of stages 6 to 10 never show.
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(IsEnabled(IDC_STAGE1));
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(IsEnabled(IDC_STAGE1 + i)) << "stage button " << i + 1;
    for (int i = 5; i < 10; ++i) EXPECT_FALSE(view.Control(IDC_STAGE1 + i)->IsWindowVisible());
    EXPECT_EQ(static_cast<CButton*>(view.Control(IDC_STAGE1))->GetCheck(), BST_CHECKED);
  });

  for (std::size_t s = 0; s < kStages.size(); ++s) {
    const Stage& stage = kStages[s];
    const int button = IDC_STAGE1 + static_cast<int>(s);
    script.Do([button] {
      const CGameView view = CGameView::Take();
      view.Click(CGameView::Centre(GetControlRect(view.Dlg(), button)));
    });
    script.WaitFor("stage button checked", [button] {
      return static_cast<CButton*>(CGameView::Take().Control(button))->GetCheck() == BST_CHECKED;
    });
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.Click(CGameView::Centre(view.m_rcStart));
    });

    auto pieces = std::make_shared<std::set<Cell>>(stage.start.begin(), stage.start.end());
    script.WaitFor("the start position of stage " + std::to_string(s + 1), [pieces] {
      const CGameView view = CGameView::Take();
      return view.ShowsPlay() && ShowsPieces(view, *pieces);
    });
    for (std::size_t j = 0; j < stage.jumps.size(); ++j) {
      const Jump jump = stage.jumps[j];
      script.Do([jump, pieces] {
        const CGameView view = CGameView::Take();
        view.DoubleClick(view.JumpPoint(jump.from.first, jump.from.second, jump.way));
        pieces->erase(jump.from);
        pieces->erase(Step(jump.from, jump.way, 1));
        pieces->insert(Step(jump.from, jump.way, 2));
      });
      // The last jump brings up the message across the board; its pieces are checked once
      // the message has gone.
      if (j + 1 < stage.jumps.size()) {
        script.WaitFor("a jump of stage " + std::to_string(s + 1),
                       [pieces] { return ShowsPieces(CGameView::Take(), *pieces); });
      }
    }

    script.WaitFor(
        "the completion message of stage " + std::to_string(s + 1), [] { return CGameView::Take().ShowsMessage(); },
        1500);
    if (s + 1 < kStages.size()) {
      script.WaitFor(
          "the timer to open the next stage", [button] { return IsEnabled(button + 1); }, 1500);
    }
    script.WaitFor(
        "the completion message to go", [] { return !CGameView::Take().ShowsMessage(); }, 3500);
    script.Do([pieces] {
      // The play screen stays after a cleared stage, with its one piece, until Stop.
      const CGameView view = CGameView::Take();
      EXPECT_TRUE(view.ShowsPlay());
      EXPECT_TRUE(ShowsPieces(view, *pieces));
      view.Click(CGameView::Centre(view.m_rcStop));
    });
    script.WaitFor("the title screen after Stop", [] { return CGameView::Take().ShowsTitle(); });
  }

  script.Do([&folder, &before, changes] {
    // Each rise of the count is told to the window system; one that keeps the game's state
    // at exit, as a desktop does, has the file as it was until then.
    EXPECT_EQ(platform::headless::Screen().KeptStateChangeCount(), changes + 5);
    EXPECT_EQ(folder.ReadIni(), before);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsEnabled(IDC_STAGE1 + i)) << "stage button " << i + 1;
    for (int i = 5; i < 10; ++i) EXPECT_FALSE(IsEnabled(IDC_STAGE1 + i)) << "stage button " << i + 1;
    const CGameView view = CGameView::Take();
    view.Click(CGameView::Centre(view.m_rcExit));
  });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted());
  std::string after = before;
  after.replace(after.find("Stage=0"), 7, "Stage=5");
  EXPECT_EQ(folder.ReadIni(), after);
}

}  // namespace
