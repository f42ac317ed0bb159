#pragma once
// Dialog data exchange: moves values between a dialog's fields and its controls.
//   void CGameDlg::DoDataExchange(CDataExchange* pDX) {
//     CDialog::DoDataExchange(pDX);
//     DDX_Radio(pDX, IDC_STAGE1, m_stage);
//   }
// UpdateData(FALSE) writes the fields to the controls, UpdateData(TRUE) reads them back.

#include "platform/core/Types.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to fields
};

// The radio group that starts at control `idc` (a control with WS_GROUP) and runs to the
// control before the next WS_GROUP control, or to the end. Saving gives the position in the
// group of the checked button, enabled or not, or -1 when none is checked; loading checks the
// button at `value` and unchecks the others (-1 or out of range: none checked).
void DDX_Radio(CDataExchange* pDX, int idc, int& value);
