/*
 * Builds a small fixed dialog for the UI tests and records what reaches it. FreshScreen registers
 * the template and resets the headless screen, so it comes before the dialog is opened.
 * OnInitDialog then adds the optional menu items and timer, reading public fields that a test must
 * have set by that time. The mouse, timer and paint handlers log first and then pass the message
 * on through Default. Pixels, Centre and ControlRect give tests the positions for aiming clicks
 * and comparing layout.
 */
#include "tests/support/TestDialog.h"

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/PaintDC.h"
#include "platform/ui/Menu.h"

namespace uitest {
namespace {

// The order matters: a radio group runs from one WS_GROUP item up to the next, so the group starts
// at IDC_RADIO1 and ends before IDC_PUSH. IDC_AFTER has a WS_GROUP of its own and so stays
// independent of the four, although it is an auto radio button too.
constexpr DialogItemTemplate kItems[] = {
    {IDC_HIDDEN, "static", "Hidden", kHidden.x, kHidden.y, kHidden.cx, kHidden.cy,
     WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP},
    {-1, "button", "Group", kGroup.x, kGroup.y, kGroup.cx, kGroup.cy, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {IDC_RADIO1, "button", "1", kRadio1.x, kRadio1.y, kRadio1.cx, kRadio1.cy,
     WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_RADIO1 + 1, "button", "2", kRadio2.x, kRadio2.y, kRadio2.cx, kRadio2.cy,
     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_RADIO3, "button", "3", kRadio3.x, kRadio3.y, kRadio3.cx, kRadio3.cy,
     WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_RADIO4, "button", "4", kRadio4.x, kRadio4.y, kRadio4.cx, kRadio4.cy,
     WS_CHILD | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_PUSH, "button", "Push", kPush.x, kPush.y, kPush.cx, kPush.cy,
     WS_CHILD | WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON},
    {IDOK, "button", "OK", kOk.x, kOk.y, kOk.cx, kOk.cy, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDC_LABEL, "static", "A&B", 10, 40, 60, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX},
    {IDC_AFTER, "button", "x", 170, 15, 20, 12, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
};

// 試験 (test) in the caption, so the title has to be converted.
constexpr DialogTemplate kTemplate{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                   0,
                                   kDialogSize.x,
                                   kDialogSize.y,
                                   kDialogSize.cx,
                                   kDialogSize.cy,
                                   "Test \x8E\x8E\x8C\xB1",
                                   9,
                                   platform::kDialogFontFace,
                                   0,
                                   FALSE,
                                   1,
                                   kItems};

}  // namespace

void RegisterTestTemplate() { platform::RegisterDialogTemplate(IDD_TEST, kTemplate); }

platform::headless::CHeadlessBackend& FreshScreen() {
  RegisterTestTemplate();
  auto& screen = platform::headless::Screen();
  screen.Reset();
  return screen;
}

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_COMMAND(IDC_PUSH, OnPush)
END_MESSAGE_MAP()

CTestDlg::CTestDlg(CWnd* parent) : CDialog(IDD_TEST, parent) {}

BOOL CTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bAppendMenu) {
    if (CMenu* menu = CMenu::FromHandle(GetSystemMenu(FALSE)->GetSafeHmenu()); menu != nullptr) {
      menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
      menu->AppendMenu(MF_STRING, IDM_EXTRA, "Extra");
    }
  }
  // Zero is a usable timer id here, which is why "no timer" is -1 and the test is >= 0.
  if (m_nTimerToSet >= 0) SetTimer(static_cast<UINT_PTR>(m_nTimerToSet), m_nTimerPeriod, nullptr);
  return TRUE;
}

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // m_nRadio is a zero-based position in the group that begins at IDC_RADIO1, not a control id; -1
  // means that no button is chosen.
  DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
}

// Converts the edges, not the size, and MulDiv rounds each to the nearest pixel. With base units
// of 6 x 13, kRadio2 spans y = 28 to 40, which gives 46 to 65: 19 pixels high, where converting
// the height of 12 alone would give 20.
RECT CTestDlg::Pixels(const DuRect& du) const {
  const SIZE base = GetBaseUnits();
  return RECT{MulDiv(du.x, base.cx, 4), MulDiv(du.y, base.cy, 8), MulDiv(du.x + du.cx, base.cx, 4),
              MulDiv(du.y + du.cy, base.cy, 8)};
}

POINT CTestDlg::Centre(const DuRect& du) const {
  const RECT rc = Pixels(du);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

RECT CTestDlg::ControlRect(int id) const {
  RECT rc{};
  const CWnd* control = GetDlgItem(id);
  // An unknown id yields an all-zero rectangle.
  if (control == nullptr) return rc;
  control->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc;
}

void CTestDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  m_events.push_back(Event{WM_SYSCOMMAND, nID, POINT{}});
  // The system uses the low four bits of a WM_SYSCOMMAND id itself, so they are masked off before
  // comparing: 0x0022 still counts as IDM_EXTRA. The log keeps the unmasked value.
  if ((nID & 0xFFF0) == IDM_EXTRA) return;
  CDialog::Default();
  (void)lParam;
}

void CTestDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  // Logged before Default, so messages that the default handling sends in turn come later in the
  // log.
  m_events.push_back(Event{WM_LBUTTONDOWN, nFlags, point});
  Default();
}

void CTestDlg::OnLButtonDblClk(UINT nFlags, CPoint point) {
  m_events.push_back(Event{WM_LBUTTONDBLCLK, nFlags, point});
  Default();
}

void CTestDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  m_events.push_back(Event{WM_LBUTTONUP, nFlags, point});
  Default();
}

void CTestDlg::OnMouseMove(UINT nFlags, CPoint point) {
  m_events.push_back(Event{WM_MOUSEMOVE, nFlags, point});
  Default();
}

void CTestDlg::OnTimer(UINT_PTR nIDEvent) {
  m_timers.push_back(nIDEvent);
  Default();
}

void CTestDlg::OnPaint() {
  // Constructing the paint DC fills in m_ps, so rcPaint can be read only after this. m_paints and
  // m_iconicAtPaint each get one entry per paint and share an index.
  CPaintDC dc(this);
  m_paints.push_back(dc.m_ps.rcPaint);
  m_iconicAtPaint.push_back(IsIconic());
  if (m_bFillOnPaint) dc.FillSolidRect(&dc.m_ps.rcPaint, kPaintColour);
  Default();
}

void CTestDlg::OnPush() {
  ++m_nPushes;
  // DoModal blocks until the nested dialog ends, so until then the push is already counted but
  // m_nNestedResult still holds its earlier value.
  if (m_pNested != nullptr) m_nNestedResult = m_pNested->DoModal();
}

}  // namespace uitest
