#pragma once
// CDialog: a modal dialog built from a registered template (DialogTemplate.h).
//   class CAboutDlg : public CDialog {
//    public:
//     CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
//   };
//   CAboutDlg dlg;
//   dlg.DoModal();   // returns IDOK, IDCANCEL or the EndDialog code; -1 when it cannot start
//
// DoModal creates the window (a real window of its own) and the controls in template order,
// sends WM_INITDIALOG (OnInitDialog, which does the first UpdateData(FALSE)), shows the
// window, and runs a message loop until EndDialog; the owner takes no input meanwhile. The
// window and its timers are gone when DoModal returns; the object lives on.
// Keys: Escape and the close box (and Alt+F4) are IDCANCEL (OnCancel); Enter presses the
// default push button only when it is visible and enabled.

#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Wnd.h"

class CButton;

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT idd, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void OnOK();
  virtual void OnCancel();

  BOOL IsModalRunning() const { return m_bRunning; }
  // The base units the template was laid out with (pixels of the dialog font).
  SIZE GetBaseUnits() const { return m_baseUnits; }
  // Converts a rectangle in dialog units to client pixels, corner by corner.
  void MapDialogRect(LPRECT rect) const;

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;

 protected:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateFromTemplate(const DialogTemplate& dialog, CWnd* owner);
  // Escape, Enter and Space here; Tab and the arrow keys in the two below.
  void HandleKey(UINT key);
  void MoveFocusToNextTabStop(CWnd* focus);
  void MoveWithinRadioGroup(CButton* focusButton, bool forward);
  CWnd* FindDefaultButton() const;

  std::vector<std::unique_ptr<CWnd>> m_controls;
  SIZE m_baseUnits{};
  int m_nResult = 0;
  BOOL m_bRunning = FALSE;
  BOOL m_bEnded = FALSE;
};
