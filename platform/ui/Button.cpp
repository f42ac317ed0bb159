/*
 * Turns mouse messages into clicks and draws the button from its current state. A press takes the
 * mouse capture and starts tracking, moves while tracking switch the pressed look, and a release
 * inside the client area ends in Click, which settles the radio group before it tells the parent.
 * State changes do not draw; they invalidate the window, and PaintSelf later reads the check,
 * pressed, focus and enabled state.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/ClassicLook.h"
#include "platform/ui/PaintTarget.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/UiLoop.h"

using platform::CClassicLook;
using platform::CUiLoop;

namespace {

// The dotted focus rectangle of a button, one pixel on, one off.
void DrawFocusRect(const CClassicLook& look, const RECT& rc) {
  // The right and bottom edges are exclusive, hence the - 1 below. From left 0 to right 5 the dots
  // fall at x = 0, 2 and 4.
  for (int x = rc.left; x < rc.right; x += 2) {
    look.SetPixel(x, rc.top, platform::kTextColour);
    look.SetPixel(x, rc.bottom - 1, platform::kTextColour);
  }
  for (int y = rc.top; y < rc.bottom; y += 2) {
    look.SetPixel(rc.left, y, platform::kTextColour);
    look.SetPixel(rc.right - 1, y, platform::kTextColour);
  }
}

}  // namespace

BOOL CButton::IsPushButton() const {
  const UINT kind = GetButtonStyle();
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON ? TRUE : FALSE;
}

BOOL CButton::IsRadioButton() const {
  const UINT kind = GetButtonStyle();
  return kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON ? TRUE : FALSE;
}

BOOL CButton::IsMouseTransparent() const { return IsGroupBox(); }

void CButton::SetCheck(int check) {
  // Every value other than BST_UNCHECKED is stored as BST_CHECKED, so BM_GETCHECK can only answer
  // one of these two.
  const int value = check != BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  if (value == m_nCheck) return;
  m_nCheck = value;
  InvalidateRect(nullptr, TRUE);
}

void CButton::SetPressed(BOOL pressed) {
  // Called for each mouse move while tracking; without this test every move would cause a repaint.
  if (pressed == m_bPressed) return;
  m_bPressed = pressed;
  InvalidateRect(nullptr, TRUE);
}

void CButton::Click() {
  // A plain BS_RADIOBUTTON skips this block: its click only notifies, and its check changes
  // through SetCheck alone.
  if (GetButtonStyle() == BS_AUTORADIOBUTTON) {
    for (CButton* radio : platform::RadioGroupOf(this)) {
      if (radio != this) radio->SetCheck(BST_UNCHECKED);
    }
    SetCheck(BST_CHECKED);
  }
  // Sent after the group is settled, so a handler that reads GetCheck sees the new choice.
  if (CWnd* parent = GetParent(); parent != nullptr) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CUiLoop& loop = CUiLoop::Instance();
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A quick second click on a button is just another click.
      if (IsGroupBox()) return 0;
      // With the capture, moves and the release still arrive here once the pointer has left the
      // button.
      loop.SetCapture(this);
      m_bTracking = TRUE;
      if (GetFocus() != this) SetFocus();
      SetPressed(TRUE);
      return 0;
    case WM_MOUSEMOVE:
      if (m_bTracking) {
        RECT client;
        GetClientRect(&client);
        SetPressed(PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      }
      return 0;
    case WM_LBUTTONUP: {
      // A release whose press did not start on this button is no click.
      if (!m_bTracking) return 0;
      m_bTracking = FALSE;
      if (loop.GetCapture() == this) loop.ReleaseCapture();
      RECT client;
      GetClientRect(&client);
      const BOOL inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      SetPressed(FALSE);
      // Click comes last because the parent's handler runs inside it; tracking, capture and the
      // pressed look are already undone by then.
      if (inside) Click();
      return 0;
    }
    case WM_KILLFOCUS:
    case WM_SETFOCUS:
      InvalidateRect(nullptr, TRUE);
      return 0;
    case WM_ENABLE:
      return 0;
    case BM_GETCHECK:
      return m_nCheck;
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled() && IsWindowVisible()) Click();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CButton::PaintSelf(const platform::PaintTarget& target) {
  CClassicLook look(target);
  RECT rc;
  GetClientRect(&rc);
  const bool disabled = !IsWindowEnabled();
  const UINT prefix = 0;

  if (IsGroupBox()) {
    // The frame runs through the middle of the caption line; the caption sits on the face
    // colour, breaking the top line near the left.
    const SIZE text = platform::MeasureControlText(m_strText.View(), prefix);
    // An empty caption measures 0 high; with 12 instead, the frame's top line lies 6 pixels down.
    const int textHeight = text.cy > 0 ? text.cy : 12;
    RECT frame{rc.left, rc.top + textHeight / 2, rc.right, rc.bottom};
    look.EtchedFrame(frame);
    if (!m_strText.IsEmpty()) {
      // Near the left as usual; closer to the edge when a wide caption would not fit.
      const int room = static_cast<int>(rc.right - rc.left) - static_cast<int>(text.cx) - 4;
      // In a box 100 wide, a caption of 60 leaves room 36 and gets indent 8, one of 92 leaves 4
      // and gets 4, and one of 110 leaves -14 and gets 2.
      const int indent = std::clamp(room, 2, 8);
      RECT caption{rc.left + indent - 2, rc.top, rc.left + indent + text.cx + 2, rc.top + textHeight};
      if (caption.right > rc.right) caption.right = rc.right;
      look.Fill(caption, platform::kFaceColour);
      RECT box{caption.left + 2, caption.top, caption.right, caption.bottom};
      platform::DrawControlText(target, box, m_strText.View(), platform::kTextLeft | prefix, disabled);
    }
    return;
  }

  // Push buttons and push-like radio buttons (other radio and check boxes are drawn the same
  // way: the templates have none).
  const bool checked = IsRadioButton() && m_nCheck == BST_CHECKED;
  const bool sunken = m_bPressed || checked;
  RECT face = rc;
  if (IsDefaultButton()) {
    // The default button's black frame, with the bevel inside it.
    look.HLine(rc.left, rc.right, rc.top, platform::kTextColour);
    look.HLine(rc.left, rc.right, rc.bottom - 1, platform::kTextColour);
    look.VLine(rc.left, rc.top, rc.bottom, platform::kTextColour);
    look.VLine(rc.right - 1, rc.top, rc.bottom, platform::kTextColour);
    face = RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  }
  // ButtonEdge draws two pixels on each side, so the filling starts just inside it: a face of 75
  // by 23 leaves 71 by 19.
  const RECT inner{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
  // A checked button shows the checkerboard only while it is not held; during a press it has the
  // plain face.
  if (checked && !m_bPressed) {
    look.Dither(inner, platform::kHighlightColour, platform::kFaceColour);
  } else {
    look.Fill(inner, platform::kFaceColour);
  }
  look.ButtonEdge(face, sunken);
  RECT caption = inner;
  // The caption moves one pixel down and right with the sunken edge; the focus rectangle below
  // stays put.
  if (sunken) OffsetRect(&caption, 1, 1);
  platform::DrawControlText(target, caption, m_strText.View(), platform::kTextCentre | platform::kTextVCentre | prefix,
                            disabled);
  if (GetFocus() == this && CUiLoop::Instance().ShowFocusCues()) {
    DrawFocusRect(look, RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1});
  }
}
