// Every way out of the game saves the count, keeping the inline comment and the rest of the
// file, and leaves no worker thread and no window behind: Escape, Alt+F4, Exit, the close box
// and the system menu's Close, and the session ending from outside (a signal, the window
// system going away), on the title screen, during a run, during the completion pause and
// with the About box open.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>

#include "app/GameApp.h"
#include "platform/core/TerminationWatch.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/UiLoop.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

enum class Moment { Title, DuringRun, DuringPause, AboutOpen };
enum class Way { Escape, AltF4, ExitButton, CloseBox, SystemMenuClose, Signal, WindowSystemGone };

struct ExitCase {
  const char* name;
  Moment moment;
  Way way;
  const char* stored;  // the value in the file before the run
  const char* saved;   // the value the run leaves
  int signal = 0;      // for Way::Signal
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
    {"AltF4OnTitle", Moment::Title, Way::AltF4, "02", "2"},
    {"AltF4DuringRun", Moment::DuringRun, Way::AltF4, "00", "0"},
    {"ExitOnTitle", Moment::Title, Way::ExitButton, "02", "2"},
    {"SigtermOnTitle", Moment::Title, Way::Signal, "02", "2", SIGTERM},
    {"SighupOnTitle", Moment::Title, Way::Signal, "02", "2", SIGHUP},
    {"SigintOnTitle", Moment::Title, Way::Signal, "02", "2", SIGINT},
    {"SigtermDuringRun", Moment::DuringRun, Way::Signal, "00", "0", SIGTERM},
    {"SighupDuringPause", Moment::DuringPause, Way::Signal, "00", "1", SIGHUP},
    {"SigtermWithTheAboutBox", Moment::AboutOpen, Way::Signal, "02", "2", SIGTERM},
    {"SighupWithTheAboutBox", Moment::AboutOpen, Way::Signal, "02", "2", SIGHUP},
    {"WindowSystemGoneOnTitle", Moment::Title, Way::WindowSystemGone, "02", "2"},
    {"WindowSystemGoneDuringPause", Moment::DuringPause, Way::WindowSystemGone, "00", "1"},
    {"WindowSystemGoneWithTheAboutBox", Moment::AboutOpen, Way::WindowSystemGone, "02", "2"},
};

// The system menu at a point of the board no stage fills.
void OpenSystemMenu(CGameScript& script) {
  script.Do([] {
    const CGameView view = CGameView::Take();
    const POINT pt = CGameView::Centre(view.Cell(0, 4));
    platform::headless::Screen().Click(view.Window(), pt.x, pt.y, 0, 3);
  });
  script.WaitFor("the system menu", [] { return platform::CUiLoop::Instance().IsMenuOpen() == TRUE; });
}

class ExitPaths : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitPaths, SaveTheCountAndEndTheWorker) {
  const ExitCase& c = GetParam();
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  const std::string head = "; progress\n[Param]\nStage=";
  const std::string tail = "  ; do not edit\n[Sound]\nVolume=3\n";
  folder.WriteIni(head + c.stored + tail);
  // The signals come the way the entry routine hears them.
  const platform::CTerminationWatch watch([](int signal) { platform::CUiLoop::Instance().EndSession(signal); });
  ASSERT_TRUE(watch.IsWatching());
  // A thread sanitizer starts a thread of its own with the first thread of the process:
  // have it exist before the count is taken.
  std::thread([] {}).join();
  const int threadsBefore = CountThreadsOnceSteady();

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
    script.WaitFor(
        "the completion message", [] { return CGameView::Take().ShowsMessage(); }, 1500);
  }
  if (c.moment == Moment::AboutOpen) {
    OpenSystemMenu(script);
    script.Do([] { CGameView::Take().Key('A'); });
    script.WaitFor("the About box", [] { return platform::headless::Screen().Windows().size() == 2; });
  }
  switch (c.way) {
    case Way::AltF4:
      script.Do([] { CGameView::Take().Key(VK_F4, true); });
      break;
    case Way::ExitButton:
      script.Do([] {
        const CGameView view = CGameView::Take();
        view.Click(CGameView::Centre(view.m_rcExit));
      });
      break;
    case Way::Signal:
      script.Do([signal = c.signal] { raise(signal); });
      break;
    case Way::WindowSystemGone:
      // As the window system's error callback does it: no wake-up, only the flag.
      script.Do([] { platform::CUiLoop::Instance().EndSession(platform::kEndedByWindowSystem, false); });
      break;
    case Way::Escape:
      script.Do([] { CGameView::Take().Key(VK_ESCAPE); });
      break;
    case Way::CloseBox:
      script.Do([] { platform::headless::Screen().Close(CGameView::Take().Window()); });
      break;
    case Way::SystemMenuClose:
      OpenSystemMenu(script);
      script.Do([] { CGameView::Take().Key('C'); });
      break;
  }
  // Nothing more: had the dialog not ended, the backend's closing of the window at the end
  // of the script would hide it, so the script must not get there first.
  script.Wait(3000);
  script.Do([] { ADD_FAILURE() << "the dialog did not end"; });

  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_EQ(folder.ReadIni(), head + c.saved + tail);
  EXPECT_EQ(CountThreadsSettlingTo(threadsBefore), threadsBefore) << "a worker outlived the dialog";
  EXPECT_TRUE(platform::headless::Screen().Windows().empty()) << "a window outlived the game";
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitPaths, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExitCase>& test) { return std::string(test.param.name); });

}  // namespace
