#include "app/ControlRect.h"

#include "platform/ui/Wnd.h"

RECT GetControlRect(const CWnd* pDlg, int nID) {
  RECT rc{};
  if (pDlg == nullptr) return rc;
  const CWnd* pCtrl = pDlg->GetDlgItem(nID);
  if (pCtrl == nullptr) return rc;
  pCtrl->GetWindowRect(&rc);
  pDlg->ScreenToClient(&rc);
  return rc;
}
