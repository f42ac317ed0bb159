#include "platform/ui/DataExchange.h"

#include "platform/ui/Button.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Wnd.h"

void DDX_Radio(CDataExchange* pDX, int idc, int& value) {
  if (pDX == nullptr || pDX->m_pDlgWnd == nullptr) return;
  const CWnd* first = pDX->m_pDlgWnd->GetDlgItem(idc);
  if (first == nullptr) return;

  if (pDX->m_bSaveAndValidate) value = -1;
  int position = 0;
  // idc is the group's first control; its radio buttons count whether enabled or not.
  for (CButton* radio : platform::RadioGroupOf(first)) {
    if (pDX->m_bSaveAndValidate) {
      if (radio->GetCheck() == BST_CHECKED && value < 0) value = position;
    } else {
      radio->SetCheck(position == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++position;
  }
}
