// Message maps: derived entries first, then the base class's, then the default processing.

#include <gtest/gtest.h>

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "tests/support/TestDialog.h"

namespace {

// Window classes that write down each handler call as text, so that one list shows both which
// handler ran and in what order. A message is looked up in the derived map, then in this class's
// map, and what neither takes ends in the default processing.
class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> m_calls;

 protected:
  afx_msg void OnTimer(UINT_PTR id) { m_calls.push_back("base timer " + std::to_string(id)); }
  afx_msg void OnPaint() { m_calls.push_back("base paint"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 public:
  // The end of the line for unhandled messages. The value 42 marks a result that came from here,
  // as the timer handlers' messages return 0.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM) override {
    m_calls.push_back("default " + std::to_string(message) + " " + std::to_string(wParam));
    return 42;
  }

 protected:
  // Not a virtual override: the message map picks this handler over the base one.
  afx_msg void OnTimer(UINT_PTR id) {
    m_calls.push_back("derived timer " + std::to_string(id));
    // Default() sends the message being handled on to DefWindowProc. The sender still gets 0,
    // because the handler itself returns nothing.
    if (id == 2) Default();
  }
  afx_msg void OnCommandA() { m_calls.push_back("command A"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_WM_TIMER()
  ON_COMMAND(77, OnCommandA)
END_MESSAGE_MAP()

TEST(MessageMap, MostDerivedEntryWinsBaseEntriesStillApplyAndTheRestGoesToTheDefault) {
  uitest::FreshScreen();
  CDerivedWnd wnd;
  // Gives the object a handle to receive messages by, without running a dialog; it is detached
  // again at the end.
  wnd.AttachHandle();
  EXPECT_EQ(wnd.SendMessage(WM_TIMER, 1), 0);
  EXPECT_EQ(wnd.SendMessage(WM_TIMER, 2), 0);  // calls Default for its own message
  wnd.SendMessage(WM_PAINT);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED));
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(78, BN_CLICKED)), 42);
  EXPECT_EQ(wnd.SendMessage(WM_LBUTTONUP, 0, 0), 42);
  // 275 is WM_TIMER, 273 WM_COMMAND and 514 WM_LBUTTONUP. BN_CLICKED is 0, so the command's wParam
  // is plain 78.
  const std::vector<std::string> expected{"derived timer 1", "derived timer 2", "default 275 2", "base paint",
                                          "command A",       "default 273 78",  "default 514 0"};
  EXPECT_EQ(wnd.m_calls, expected);
  wnd.DetachHandle();
}

class CHelpApp : public CWinApp {
 public:
  int m_nAbout = 0;

 protected:
  afx_msg void OnAbout() { ++m_nAbout; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
  ON_COMMAND(0x8001, OnAbout)
END_MESSAGE_MAP()

TEST(MessageMap, ApplicationMapTakesCommandsIncludingQualifiedBaseHandlers) {
  CHelpApp app;
  EXPECT_TRUE(app.OnCmdMsg(ID_HELP, BN_CLICKED));
  EXPECT_TRUE(app.OnCmdMsg(0x8001, BN_CLICKED));
  // No entry has this id, and the result tells the caller that the command is still unhandled.
  EXPECT_FALSE(app.OnCmdMsg(0x8002, BN_CLICKED));
  EXPECT_EQ(app.m_nAbout, 1);
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(app.m_pszAppName, "Ringleaper");
}

TEST(WinMain, WithoutAScreenItSaysSoOnceAndExitsNonZero) {
  // A fresh process: this one has its screen open already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, so std::exit and the forced failure to open the screen
  // leave the test run itself untouched.
  EXPECT_EXIT(
      {
        platform::headless::Screen().FailOpenWith("no display");
        CHelpApp app;
        std::exit(AfxWinMain());
      },
      ::testing::ExitedWithCode(2), "cannot open a window: no display");
}

class CQuickApp : public CWinApp {
 public:
  int m_nInits = 0;
  BOOL InitInstance() override {
    ++m_nInits;
    return FALSE;
  }
};

// InitInstance returning FALSE means there is nothing to run, so AfxWinMain must return without
// waiting for messages.
TEST(WinMain, AFailedInitInstanceEndsWithTheExitCodeAndNoLoop) {
  uitest::FreshScreen();
  CQuickApp app;
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_EQ(app.m_nInits, 1);
}

}  // namespace
