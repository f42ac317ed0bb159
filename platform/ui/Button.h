#pragma once
// CButton: the button controls of the templates, drawn in the classic look.
//   push button / default push button: pressed look while held inside, BN_CLICKED to the
//     parent on a release inside;
//   group box: an etched frame with its caption; no input;
//   auto radio button (BS_PUSHLIKE: looks like a push button that stays pressed while
//     checked): a click checks it and unchecks the rest of its group.
//   static_cast<CButton*>(GetDlgItem(IDC_STAGE1))->GetCheck();

#include "platform/ui/Wnd.h"

class CButton : public CWnd {
 public:
  CButton() = default;

  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  BOOL IsPushButton() const;
  BOOL IsRadioButton() const;
  BOOL IsGroupBox() const { return GetButtonStyle() == BS_GROUPBOX ? TRUE : FALSE; }
  BOOL IsDefaultButton() const { return GetButtonStyle() == BS_DEFPUSHBUTTON ? TRUE : FALSE; }

  int GetCheck() const { return m_nCheck; }
  void SetCheck(int check);
  // Held down by the mouse (or the space bar) with the pointer inside.
  BOOL IsPressed() const { return m_bPressed; }

  // What a click does: a radio button checks itself and clears its group; then the parent
  // hears BN_CLICKED.
  void Click();

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL IsMouseTransparent() const override;
  void PaintSelf(const platform::PaintTarget& target) override;

 private:
  void SetPressed(BOOL pressed);
  int m_nCheck = BST_UNCHECKED;
  BOOL m_bPressed = FALSE;
  BOOL m_bTracking = FALSE;  // the button went down on us and is still held
};
