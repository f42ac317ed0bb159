// Every way out of the game saves the count, keeping the inline comment and the rest of the
// file, and leaves no worker thread behind: Escape, the close box and the system menu's
// Close, on the title screen, during a run and during the completion pause.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/GameApp.h"
#include "platform/ui/UiLoop.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

enum class Moment { Title, DuringRun, DuringPause };
enum class Way { Escape, CloseBox, SystemMenuClose };

struct ExitCase {
  const char* name;
  Moment moment;
  Way way;
  const char* stored;  // the value in the file before the run
  const char* saved;   // the value the run leaves
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// A count written with a leading zero comes back plain: proof that the save ran.
const ExitCase kCases[] = {
    {"EscapeOnTitle", Moment::Title, Way::Escape, "02", "2"},
    {"CloseBoxOnTitle", Moment::Title, Way::CloseBox, "02", "2"},
    {"SystemMenuCloseOnTitle", Moment::Title, Way::SystemMenuClose, "02", "2"},
    {"EscapeDuringRun", Moment::DuringRun, Way::Escape, "00", "0"},
    {"CloseBoxDuringRun", Moment::DuringRun, Way::CloseBox, "00", "0"},
    {"EscapeDuringPause", Moment::DuringPause, Way::Escape, "00", "1"},
    {"CloseBoxDuringPause", Moment::DuringPause, Way::CloseBox, "00", "1"},
};

class ExitPaths : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitPaths, SaveTheCountAndEndTheWorker) {
  const ExitCase& c = GetParam();
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  const std::string head = "; progress\n[Param]\nStage=";
  const std::string tail = "  ; do not edit\n[Sound]\nVolume=3\n";
  folder.WriteIni(head + c.stored + tail);
  // A thread sanitizer starts a thread of its own with the first thread of the process:
  // have it exist before the count is taken.
  std::thread([] {}).join();
  const int threadsBefore = CountThreads();

  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  if (c.moment != Moment::Title) {
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.Click(CGameView::Centre(view.m_rcStart));
    });
    script.WaitFor("stage 1 on the board", [] { return CGameView::Take().HasPiece(1, 0); });
    // The first jump of stage 1: the run is under way with two pieces left.
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.DoubleClick(view.JumpPoint(2, 2, CGameView::Way::Up));
    });
    script.WaitFor("the first jump", [] { return CGameView::Take().HasPiece(2, 0); });
  }
  if (c.moment == Moment::DuringPause) {
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.DoubleClick(view.JumpPoint(1, 0, CGameView::Way::Right));
    });
    script.WaitFor("the completion message", [] { return CGameView::Take().ShowsMessage(); }, 1500);
  }
  switch (c.way) {
    case Way::Escape:
      script.Do([] { CGameView::Take().Key(VK_ESCAPE); });
      break;
    case Way::CloseBox:
      script.Do([] { platform::headless::Screen().Close(CGameView::Take().Window()); });
      break;
    case Way::SystemMenuClose:
      script.Do([] {
        const CGameView view = CGameView::Take();
        const POINT pt = CGameView::Centre(view.Cell(0, 4));
        platform::headless::Screen().Click(view.Window(), pt.x, pt.y, 0, 3);
      });
      script.WaitFor("the system menu", [] { return platform::CUiLoop::Instance().IsMenuOpen() == TRUE; });
      script.Do([] { CGameView::Take().Key('C'); });
      break;
  }
  // Nothing more: had the dialog not ended, the backend's closing of the window at the end
  // of the script would hide it, so the script must not get there first.
  script.Wait(3000);
  script.Do([] { ADD_FAILURE() << "the dialog did not end"; });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_EQ(folder.ReadIni(), head + c.saved + tail);
  EXPECT_EQ(CountThreads(), threadsBefore) << "a worker outlived the dialog";
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitPaths, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExitCase>& test) { return std::string(test.param.name); });

}  // namespace
