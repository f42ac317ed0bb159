// The main dialog on its own (no application run around it): the layout it takes from its
// placeholders, the stage buttons that no count opens, Escape without a Cancel button, and
// a UI task switching the dialog's real controls by its running state.

#include <gtest/gtest.h>

#include "app/ControlRect.h"
#include "app/GameApp.h"
#include "app/GameDlg.h"
#include "platform/core/Event.h"
#include "platform/core/Resources.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Styles.h"
#include "play/UiTask.h"
#include "settings/Progress.h"
#include "tests/app/GameScript.h"

namespace {

// Runs the dialog as the application's main window, with a given cleared count.
class MainDialog : public testing::Test {
 protected:
  void SetUp() override { CProgress::Instance()->SetCleared(9); }
  void TearDown() override {
    theApp.m_pMainWnd = nullptr;
    CProgress::Instance()->SetCleared(0);
  }
  INT_PTR Run() {
    theApp.m_pMainWnd = &m_dlg;
    const INT_PTR result = m_dlg.DoModal();
    theApp.m_pMainWnd = nullptr;
    return result;
  }
  CGameDlg m_dlg;
};

TEST_F(MainDialog, DrawsWhereItsPlaceholdersAreIgnoresEnterAndEndsWithCancelOnEscape) {
  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    const SIZE base = static_cast<CDialog*>(view.Dlg())->GetBaseUnits();
    EXPECT_EQ(GetControlRect(view.Dlg(), 4242), RECT{}) << "an id without a control";
    EXPECT_EQ(view.m_rcBoard, platform::DialogItemRect(7, 7, 209, 200, base));
    EXPECT_EQ(view.m_rcTitle, platform::DialogItemRect(15, 33, 190, 48, base));
    EXPECT_EQ(view.m_rcStart, platform::DialogItemRect(75, 117, 70, 25, base));
    EXPECT_EQ(view.m_rcExit, platform::DialogItemRect(75, 165, 70, 25, base));
    EXPECT_EQ(view.m_rcStop, platform::DialogItemRect(197, 216, 59, 22, base));
    const RECT client = platform::DialogItemRect(0, 0, 263, 245, base);
    EXPECT_EQ(view.Window()->Size(), (SIZE{client.right, client.bottom}));
    EXPECT_EQ(view.Window()->Title(), "Ringleaper");

    // The game's own drawing sits on the placeholders: the outlines of the title box and of
    // the drawn buttons, the black board around them.
    constexpr COLORREF kOutline = RGB(140, 140, 140);
    EXPECT_EQ(view.Pixel(POINT{view.m_rcTitle.left, view.m_rcTitle.top + 5}), kOutline);
    EXPECT_EQ(view.Pixel(POINT{view.m_rcStart.left + 5, view.m_rcStart.top}), kOutline);
    EXPECT_EQ(view.Pixel(POINT{view.m_rcExit.right - 1, view.m_rcExit.bottom - 5}), kOutline);
    EXPECT_EQ(view.Pixel(POINT{view.m_rcBoard.left + 1, view.m_rcBoard.bottom - 2}), RGB(0, 0, 0));

    for (int id : {IDC_TITLE, IDC_START, IDOK, IDC_STOP, IDC_BOARD}) {
      EXPECT_FALSE(view.Control(id)->IsWindowVisible()) << "placeholder " << id;
      EXPECT_FALSE(view.Control(id)->IsWindowEnabled()) << "placeholder " << id;
    }
  });
  // Past a timer tick with nine stages cleared, only the five shown buttons are open.
  script.Wait(600);
  script.Do([] {
    const CGameView view = CGameView::Take();
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(view.Control(IDC_STAGE1 + i)->IsWindowEnabled(), i < 5 ? TRUE : FALSE) << "stage button " << i + 1;
      EXPECT_EQ(view.Control(IDC_STAGE1 + i)->IsWindowVisible(), i < 5 ? TRUE : FALSE) << "stage button " << i + 1;
    }
    // The default button is a hidden placeholder, so Enter does nothing.
    view.Key(VK_RETURN);
  });
  script.Wait(100);
  script.Do([] { CGameView::Take().Key(VK_ESCAPE); });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(script.Aborted());
}

TEST_F(MainDialog, MinimisedShowsTheIconCentredAndRestoredTheGameAgain) {
  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    // The icon the window carries is the one a drag shows.
    const HICON hIcon = view.Dlg()->GetIcon(TRUE);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(view.Dlg()->GetIcon(FALSE), hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(view.Dlg()->SendMessage(WM_QUERYDRAGICON)), hIcon);
    platform::headless::Screen().Minimize(view.Window());
  });
  // An opaque pixel of the big icon that the window does not show where the minimised
  // paint puts the icon (centred in the client area).
  auto opaqueAt = [](POINT& where, COLORREF& colour) {
    const CGameView view = CGameView::Take();
    const platform::IconImage image = platform::GetIconImage(view.Dlg()->GetIcon(TRUE), GetSystemMetrics(SM_CXICON));
    if (image.IsEmpty()) return true;  // nothing to show counts as not shown
    const SIZE size = view.Window()->Size();
    const int x0 = (size.cx - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y0 = (size.cy - GetSystemMetrics(SM_CYICON) + 1) / 2;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::uint32_t argb = image.argb[static_cast<std::size_t>(y * image.width + x)];
        const COLORREF c = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        // A pixel that the title screen does not show there either.
        if ((argb >> 24) == 0xFF && c != view.Pixel(POINT{x0 + x, y0 + y})) {
          where = POINT{x0 + x, y0 + y};
          colour = c;
          return true;
        }
      }
    return false;
  };
  script.WaitFor("the icon in the minimised window", [opaqueAt] {
    POINT where{};
    COLORREF colour = 0;
    // Once painted, every opaque pixel matches, so no differing one is left to find.
    return !opaqueAt(where, colour) && !CGameView::Take().ShowsTitle();
  });
  script.Do([] { platform::headless::Screen().Restore(CGameView::Take().Window()); });
  script.WaitFor("the title screen again", [] { return CGameView::Take().ShowsTitle(); });
  script.Do([] { CGameView::Take().Key(VK_ESCAPE); });
  Run();
  EXPECT_FALSE(script.Aborted());
}

// The system menu: the standard items, then a separator and the About item with its text;
// without the string neither is added.
TEST_F(MainDialog, SystemMenuGetsTheAboutItemOnlyWhenItsStringExists) {
  const std::string_view text = platform::FindStringResource(IDS_ABOUTBOX);
  ASSERT_EQ(
      text,
      "Ringleaper \x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1(&A)...");  // Ringleaper のﾊﾞｰｼﾞｮﾝ情報(&A)...
  {
    CGameScript script;
    script.WaitFor("the dialog", [] { return CGameView::Take().IsValid(); });
    script.Do([text] {
      const std::vector<MenuItem>& items = CGameView::Take().Dlg()->GetSystemMenu(FALSE)->GetItems();
      ASSERT_GE(items.size(), 2u);
      const MenuItem& separator = items[items.size() - 2];
      const MenuItem& about = items.back();
      EXPECT_EQ(separator.flags & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
      EXPECT_EQ(about.id, static_cast<UINT_PTR>(IDM_ABOUTBOX));
      EXPECT_EQ(about.text.View(), text);
      CGameView::Take().Key(VK_ESCAPE);
    });
    Run();
  }
  // Put back however the rest goes, for the tests after this one.
  struct CRestore {
    std::string_view text;
    ~CRestore() { platform::RegisterStringResource(IDS_ABOUTBOX, text); }
  } restore{text};
  platform::UnregisterResource(ResourceType::String, IDS_ABOUTBOX);
  CGameDlg withoutString;
  CGameScript script;
  script.WaitFor("the dialog", [] { return CGameView::Take().IsValid(); });
  script.Do([] {
    for (const MenuItem& item : CGameView::Take().Dlg()->GetSystemMenu(FALSE)->GetItems()) {
      EXPECT_NE(item.id, static_cast<UINT_PTR>(IDM_ABOUTBOX));
    }
    CGameView::Take().Key(VK_ESCAPE);
  });
  theApp.m_pMainWnd = &withoutString;
  withoutString.DoModal();
  EXPECT_FALSE(script.Aborted());
}

// A task that runs until it is told to finish.
class CHeldTask : public CUiTask {
 public:
  ~CHeldTask() override {
    m_evFinish.SetEvent();
    StopAndWait();
  }
  void Run() override {
    while (!m_evFinish.Lock(5)) CheckPoint();
  }
  CEvent m_evFinish{FALSE, TRUE};
};

TEST_F(MainDialog, UiTaskSwitchesTheDialogsControlsByItsRunningState) {
  // Two buttons that the stage timer never touches, and an id with no control.
  constexpr int kWhileRunning = IDC_STAGE1 + 7;
  constexpr int kWhileIdle = IDC_STAGE1 + 8;
  auto task = std::make_shared<CHeldTask>();
  auto enabled = [](int id) { return CGameView::Take().Control(id)->IsWindowEnabled() == TRUE; };

  CGameScript script;
  script.WaitFor("the dialog", [] { return CGameView::Take().IsValid(); });
  script.Do([task, enabled] {
    task->SetOwner(CGameView::Take().Dlg());
    task->AddEnabledWhileRunning(kWhileRunning);
    task->AddEnabledWhileRunning(4242);
    task->AddEnabledWhileIdle(kWhileIdle);
    task->UpdateControls();
    EXPECT_FALSE(enabled(kWhileRunning));
    EXPECT_TRUE(enabled(kWhileIdle));
    task->Start();
  });
  script.WaitFor("the task to run", [task] { return task->IsRunning() == TRUE; });
  script.Do([task, enabled] {
    task->UpdateControls();
    EXPECT_TRUE(enabled(kWhileRunning));
    EXPECT_FALSE(enabled(kWhileIdle));
    task->m_evFinish.SetEvent();
  });
  script.WaitFor("the task to end", [task] { return task->IsRunning() == FALSE; });
  script.Do([task, enabled] {
    task->UpdateControls();
    EXPECT_FALSE(enabled(kWhileRunning));
    EXPECT_TRUE(enabled(kWhileIdle));
    CGameView::Take().Key(VK_ESCAPE);
  });
  Run();
  EXPECT_FALSE(script.Aborted());
}

}  // namespace
