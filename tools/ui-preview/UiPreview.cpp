// A dialog with every kind of control the window layer draws: a group box of push-like
// radio buttons (one disabled), push buttons (one opens a second, modal box), static text
// and an extra system-menu item. Optional argument: milliseconds after which it closes
// itself, for screenshots taken by a script.
//
//   Xvfb :99 -screen 0 1024x768x24 &  DISPLAY=:99 build/ringleaper-ui-preview 3000 &
//   DISPLAY=:99 import -window root shot.png

#include <cstdlib>

#include "platform/gdi/DialogUnits.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"

namespace {

// Static objects register both dialog templates and the application before main runs. main stores
// the optional delay and enters AfxWinMain, which calls InitInstance to run the preview dialog
// modally. The button and the added system-menu item both end in OnOpen, which runs the second
// dialog inside the first; the timer ends the preview without input.
constexpr UINT IDD_PREVIEW = 1;
constexpr UINT IDD_INNER = 2;
constexpr int IDC_FIRST = 10;
constexpr int IDC_OPEN = 20;
// The low four bits stay clear because OnSysCommand masks them off, and the value lies below the
// system's own SC_ commands, which start at 0xF000.
constexpr UINT IDM_NOTE = 0x0010;

// Only the first radio button carries WS_GROUP, as DDX_Radio expects of the control it is given.
// The order of the radio buttons sets their index: 0 is "1", 2 is "3".
constexpr DialogItemTemplate kItems[] = {
    {-1, "button", "\x83\x58\x83\x65\x81\x5B\x83\x57", 150, 7, 36, 90,
     WS_CHILD | WS_VISIBLE | BS_GROUPBOX},  // ステージ
    {IDC_FIRST, "button", "1", 156, 18, 21, 12, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 1, "button", "2", 156, 31, 21, 12, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 2, "button", "3", 156, 44, 21, 12, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 3, "button", "4", 156, 57, 21, 12,
     WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {-1, "static", "Window layer preview", 10, 10, 120, 8, WS_CHILD | WS_VISIBLE | SS_NOPREFIX},
    {-1, "static", "\x83\x5F\x83\x43\x83\x41\x83\x8D\x83\x4F\x82\xCC\x95\x5C\x8E\xA6", 10, 24, 120,
     8,  // ダイアログの表示
     WS_CHILD | WS_VISIBLE},
    {IDC_OPEN, "button", "&Open...", 10, 50, 60, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, "button", "OK", 10, 80, 60, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kPreview{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  195,
                                  105,
                                  "Ringleaper UI preview",
                                  9,
                                  platform::kDialogFontFace,
                                  0,
                                  FALSE,
                                  1,
                                  kItems};

constexpr DialogItemTemplate kInnerItems[] = {
    {-1, "static", "A second, modal window.", 10, 10, 110, 8, WS_CHILD | WS_VISIBLE},
    {IDOK, "button", "OK", 130, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kInner{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                0,
                                0,
                                0,
                                190,
                                30,
                                "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93\x8F\xEE\x95\xF1",  // バージョン情報
                                9,
                                platform::kDialogFontFace,
                                0,
                                FALSE,
                                1,
                                kInnerItems};

// The constructors do the work here; nothing refers to these objects by name. Each id must match
// the one passed to CDialog.
const platform::DialogTemplateRegistration kRegisterPreview(IDD_PREVIEW, kPreview);
const platform::DialogTemplateRegistration kRegisterInner(IDD_INNER, kInner);

// Zero or less means no timer, so the dialog stays until the user closes it.
int g_nCloseAfterMs = 0;

class CPreviewDlg : public CDialog {
 public:
  CPreviewDlg() : CDialog(IDD_PREVIEW) {}
  int m_nStage = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // FALSE asks for this window's own copy of the system menu, which can be changed; TRUE would
    // restore the standard one.
    if (CMenu* menu = GetSystemMenu(FALSE); menu != nullptr) {
      menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
      menu->AppendMenu(MF_STRING, IDM_NOTE, "&About the preview...");
    }
    UpdateData(FALSE);
    // The timer needs an existing window, so it starts here and not in the constructor. With no
    // callback, its ticks arrive at OnTimer.
    if (g_nCloseAfterMs > 0) SetTimer(1, static_cast<UINT>(g_nCloseAfterMs), nullptr);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, IDC_FIRST, m_nStage); }
  afx_msg void OnOpen() {
    CDialog inner(IDD_INNER);
    inner.DoModal();
  }
  afx_msg void OnSysCommand(UINT nID, LPARAM) {
    // Windows uses the low four bits of a system command internally, so they are dropped before
    // comparing: 0x0012 would still match 0x0010.
    if ((nID & 0xFFF0) == IDM_NOTE) {
      OnOpen();
      return;
    }
    // Other commands, such as move and close, must go on to the default handling or they would
    // stop working.
    Default();
  }
  afx_msg void OnTimer(UINT_PTR) { EndDialog(IDCANCEL); }
  DECLARE_MESSAGE_MAP()
};

// System-menu choices arrive as WM_SYSCOMMAND, so IDM_NOTE has no ON_COMMAND entry.
BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_TIMER()
  ON_COMMAND(IDC_OPEN, OnOpen)
END_MESSAGE_MAP()

class CPreviewApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CPreviewDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // Cleared before dlg goes out of scope, so the application keeps no pointer to a destroyed
    // window. Returning FALSE then skips the main message loop.
    m_pMainWnd = nullptr;
    return FALSE;
  }
};

CPreviewApp theApp;

}  // namespace

int main(int argc, char** argv) {
  // Set before AfxWinMain, since OnInitDialog reads it: "3000" gives three seconds, while text
  // without a leading number gives 0.
  if (argc > 1) g_nCloseAfterMs = std::atoi(argv[1]);
  return AfxWinMain();
}
