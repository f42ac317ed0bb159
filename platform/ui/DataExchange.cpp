#include "platform/ui/DataExchange.h"

#include "platform/ui/Button.h"
#include "platform/ui/Wnd.h"

void DDX_Radio(CDataExchange* pDX, int idc, int& value) {
  if (pDX == nullptr || pDX->m_pDlgWnd == nullptr) return;
  const auto& controls = pDX->m_pDlgWnd->GetChildren();
  std::size_t at = 0;
  while (at < controls.size() && controls[at]->GetDlgCtrlID() != idc) ++at;
  if (at == controls.size()) return;

  if (pDX->m_bSaveAndValidate) value = -1;
  int position = 0;
  // The group runs from the first control to the one before the next group style; only
  // radio buttons count, whether they are enabled or not.
  for (std::size_t i = at; i < controls.size(); ++i) {
    if (i > at && (controls[i]->GetStyle() & WS_GROUP) != 0) break;
    auto* radio = dynamic_cast<CButton*>(controls[i]);
    if (radio == nullptr || !radio->IsRadioButton()) continue;
    if (pDX->m_bSaveAndValidate) {
      if (radio->GetCheck() == BST_CHECKED && value < 0) value = position;
    } else {
      radio->SetCheck(position == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++position;
  }
}
