#include "app/GameDlg.h"

#include "app/AboutDlg.h"
#include "app/ControlRect.h"
#include "platform/core/Resources.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/PaintDC.h"
#include "platform/ui/Menu.h"
#include "settings/Progress.h"

namespace {

constexpr UINT_PTR kStageTimer = 0;
constexpr UINT kStageTimerMs = 500;
constexpr int kShownStages = 5;
constexpr LPCSTR kCaption = "Ringleaper";

}  // namespace

CGameDlg::CGameDlg(CWnd* pParent) : CDialog(CGameDlg::IDD, pParent) {
  m_stage = -1;
  // A shared icon of the module: never freed.
  m_hIcon = LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), ResourceType::GroupIcon),
                      MAKEINTRESOURCE(IDR_MAINFRAME));
}

void CGameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_STAGE1, m_stage);
}

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_QUERYDRAGICON()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CGameDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu != nullptr) {
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    if (!strAboutMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
  }

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  m_stage = 0;
  UpdateData(FALSE);

  // Every place the game draws comes from a hidden placeholder of the template.
  m_board.SetRect(GetControlRect(this, IDC_BOARD));
  m_runner.SetOwner(this);
  m_runner.SetBoard(&m_board);
  m_board.m_rcStart = GetControlRect(this, IDC_START);
  m_board.m_rcStop = GetControlRect(this, IDC_STOP);
  m_board.m_rcExit = GetControlRect(this, IDOK);
  m_board.SetCaption(kCaption);
  m_board.m_rcTitle = GetControlRect(this, IDC_TITLE);

  UpdateStageRadios();

  SetTimer(kStageTimer, kStageTimerMs, nullptr);
  return TRUE;
}

void CGameDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
    return;
  }
  Default();
}

HCURSOR CGameDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CGameDlg::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
  if (m_board.m_bPlaying == TRUE) {
    m_board.TryJump(point);
    InvalidateRect(nullptr, TRUE);
  }
  Default();
}

void CGameDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kStageTimer) UpdateStageRadios();
  Default();
}

void CGameDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
    return;
  }
  CPaintDC dc(this);
  m_board.Paint(&dc, m_runner.GetMessage());
  Default();
}

void CGameDlg::OnMouseMove(UINT /*nFlags*/, CPoint point) {
  if (m_board.UpdateHover(point)) InvalidateRect(nullptr, FALSE);
  Default();
}

void CGameDlg::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
  if (!m_board.m_bPlaying) {
    if (m_board.HitStart(point)) {
      m_board.m_bPlaying = TRUE;
      InvalidateRect(nullptr, TRUE);
      UpdateData(TRUE);
      m_runner.m_nStage = m_stage;
      m_runner.Start();
    } else if (m_board.HitExit(point)) {
      OnOK();
    }
  } else if (m_board.HitStop(point)) {
    m_runner.RequestStop();
    m_board.m_bPlaying = FALSE;
    InvalidateRect(nullptr, TRUE);
  }
  Default();
}

void CGameDlg::UpdateStageRadios() {
  const int nCleared = CProgress::Instance()->GetCleared();
  for (int i = 0; i < kShownStages; ++i) {
    CWnd* pButton = GetDlgItem(IDC_STAGE1 + i);
    if (pButton != nullptr) pButton->EnableWindow(nCleared >= i ? TRUE : FALSE);
  }
}
