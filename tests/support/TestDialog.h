#pragma once
// A small dialog of the tests' own, with a log of what its handlers saw, and helpers to
// read the headless screen.

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"

namespace uitest {

constexpr UINT IDD_TEST = 9001;
constexpr int IDC_HIDDEN = 100;
constexpr int IDC_RADIO1 = 201;  // group of four: 201, 202, 203 (disabled), 204 (hidden)
constexpr int IDC_RADIO3 = 203;
constexpr int IDC_RADIO4 = 204;
constexpr int IDC_PUSH = 300;
constexpr int IDC_LABEL = 400;
constexpr int IDC_AFTER = 500;  // a radio button after the group, with the group style
constexpr UINT IDM_EXTRA = 0x0020;

// The template's rectangles in dialog units, so tests can check the conversion.
struct DuRect {
  int x, y, cx, cy;
};
constexpr DuRect kDialogSize{0, 0, 200, 120};
constexpr DuRect kRadio1{110, 15, 20, 12};
constexpr DuRect kRadio2{110, 28, 20, 12};
constexpr DuRect kRadio3{110, 41, 20, 12};
constexpr DuRect kRadio4{110, 54, 20, 12};
constexpr DuRect kHidden{10, 10, 50, 20};
constexpr DuRect kPush{10, 60, 50, 14};
constexpr DuRect kOk{10, 90, 50, 14};
constexpr DuRect kGroup{100, 5, 60, 80};

void RegisterTestTemplate();

struct Event {
  UINT message;
  WPARAM wParam;
  POINT point;
  friend bool operator==(const Event&, const Event&) = default;
};

class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* parent = nullptr);

  int m_nRadio = -1;
  std::vector<Event> m_events;     // mouse and system-command messages, in order
  std::vector<UINT_PTR> m_timers;  // WM_TIMER ids
  std::vector<RECT> m_paints;      // rcPaint of each WM_PAINT
  std::vector<BOOL> m_iconicAtPaint;
  int m_nPushes = 0;
  int m_nTimerToSet = -1;  // set in OnInitDialog when >= 0
  UINT m_nTimerPeriod = 0;
  bool m_bAppendMenu = true;
  bool m_bFillOnPaint = false;    // paints its paint rectangle in kPaintColour
  CTestDlg* m_pNested = nullptr;  // run modally from the push button
  INT_PTR m_nNestedResult = 0;

  static constexpr COLORREF kPaintColour = RGB(10, 200, 30);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Client pixels of a rectangle given in dialog units, and its centre.
  RECT Pixels(const DuRect& du) const;
  POINT Centre(const DuRect& du) const;
  // The control's rectangle in client pixels, by GetWindowRect and ScreenToClient.
  RECT ControlRect(int id) const;

 protected:
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  afx_msg void OnPush();
  DECLARE_MESSAGE_MAP()
};

platform::headless::CHeadlessBackend& FreshScreen();

// Runs the dialog modally through the given steps (each asked again until it returns true),
// then ends it with Escape; what DoModal returned.
template <typename... Steps>
INT_PTR RunDialog(CDialog& dlg, platform::headless::CHeadlessBackend& screen, Steps... steps) {
  (screen.AddStep(std::function<bool()>(steps)), ...);
  screen.AddStep([&screen] {
    screen.Key(screen.TopWindow(), VK_ESCAPE);
    return true;
  });
  return dlg.DoModal();
}

}  // namespace uitest
