// The session ending from outside: every modal loop ends the way its close box ends it,
// innermost first, whichever thread asks; a dialog that would rather stay ends as Cancel;
// the application's own loop ends too.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/ui/Messages.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/UiLoop.h"
#include "tests/support/TestDialog.h"

namespace {

using platform::CUiLoop;
using uitest::CTestDlg;

bool SawClose(const CTestDlg& dlg) {
  for (const uitest::Event& e : dlg.m_events) {
    if (e.message == WM_SYSCOMMAND && e.wParam == SC_CLOSE) return true;
  }
  return false;
}

// Keeps its window when told to close: Cancel does nothing.
class CStubbornDlg : public CTestDlg {
 public:
  void OnCancel() override { ++m_nRefusals; }
  int m_nRefusals = 0;
};

TEST(SessionEnd, EndsTheInnerDialogThenTheOuterOneByTheirCloseBoxes) {
  auto& screen = uitest::FreshScreen();
  CTestDlg outer;
  CTestDlg inner;
  outer.m_pNested = &inner;
  screen.AddStep([&] {
    const POINT push = outer.Centre(uitest::kPush);
    screen.Click(screen.TopWindow(), push.x, push.y, 1000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(inner.IsModalRunning());
    // A menu open on the inner dialog goes first, as for the close box.
    CUiLoop::Instance().OpenSystemMenu(&inner, POINT{5, 5});
    EXPECT_TRUE(CUiLoop::Instance().IsMenuOpen());
    // From another thread, as a signal's watcher asks.
    std::thread([] { EXPECT_TRUE(CUiLoop::Instance().EndSession(15)); }).join();
    return true;
  });
  screen.AddStep([&] {
    ADD_FAILURE() << "the session end left a dialog running";
    return true;
  });
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_EQ(outer.m_nNestedResult, IDCANCEL);
  EXPECT_TRUE(SawClose(inner));
  EXPECT_TRUE(SawClose(outer));
  EXPECT_FALSE(CUiLoop::Instance().IsMenuOpen());
  EXPECT_TRUE(screen.Windows().empty());
  EXPECT_EQ(CUiLoop::Instance().SessionEnd(), 15);
}

TEST(SessionEnd, ADialogThatRefusesToCloseEndsAsCancel) {
  auto& screen = uitest::FreshScreen();
  CStubbornDlg dlg;
  screen.AddStep([&] {
    CUiLoop::Instance().EndSession(platform::kEndedByWindowSystem, false);
    return true;
  });
  screen.AddStep([&] {
    ADD_FAILURE() << "the session end left the dialog running";
    dlg.EndDialog(IDOK);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_nRefusals, 1);
  EXPECT_TRUE(SawClose(dlg));
}

TEST(SessionEnd, EndsTheApplicationLoopWhenNoDialogRuns) {
  auto& screen = uitest::FreshScreen();
  std::string error;
  ASSERT_TRUE(CUiLoop::Instance().Open(error)) << error;
  screen.AddStep([] {
    CUiLoop::Instance().EndSession(platform::kEndedByLogoff);
    return true;
  });
  screen.AddStep([] {
    ADD_FAILURE() << "the application loop went on";
    CUiLoop::Instance().PostQuit(7);
    return true;
  });
  EXPECT_EQ(CUiLoop::Instance().RunUntilQuit(), 0);
  EXPECT_EQ(CUiLoop::Instance().SessionEnd(), platform::kEndedByLogoff);
}

}  // namespace
