#pragma once
// The game's one window: a modal dialog on IDD_MAIN that owns the board panel and the stage
// runner. It turns mouse input into the game's actions (drawn Start, Stop and Exit buttons,
// double-click jumps, hover), keeps the stage buttons in step with the progress on a 500 ms
// timer, and lets the board paint everything the game draws itself.

#include "app/Resource.h"
#include "board/PieceBoard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "play/StageRunner.h"

class CGameDlg : public CDialog {
 public:
  enum { IDD = IDD_MAIN };

  explicit CGameDlg(CWnd* pParent = nullptr);

  // The selected button of the stage group (0 = stage 1), exchanged by DDX_Radio.
  int m_stage;

 protected:
  // Declared before the board and the runner and set in the constructor's body; the runner
  // is declared last so that it is destroyed first and its worker is gone before the board.
  HICON m_hIcon;
  CPieceBoard m_board;
  CStageRunner m_runner;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

  // Stage buttons 1 to 5 are enabled up to the cleared count; 6 to 10 are never touched.
  void UpdateStageRadios();

  DECLARE_MESSAGE_MAP()
};
