// The user-interface loop's side of the backend's events: input routed to the window under
// the pointer or to the one with the capture, presses turned into double-clicks, keys to the
// focus's top-level window, a modal dialog brought forward when its owner is clicked, and
// the window system's own events (expose, minimise, restore, close, its window menu).

#include "platform/ui/Messages.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/Wnd.h"

namespace platform {

void CUiLoop::BringModalForward() {
  // Input for a window that waits for its modal dialog shows that dialog, as the classic
  // system does: it may have gone behind, and the player must be able to find the way out.
  CWnd* modal = ActiveModal();
  if (modal != nullptr && modal->GetFrame() != nullptr) modal->GetFrame()->Window().Raise();
}

bool CUiLoop::AcceptsInput(const CTopLevelFrame& frame) const {
  CWnd& wnd = frame.Wnd();
  if (!wnd.IsWindowEnabled()) return false;
  const CWnd* modal = ActiveModal();
  return modal == nullptr || modal == &wnd;
}

void CUiLoop::HandleEvent(const BackendEvent& event) {
  if (event.kind == BackendEvent::Kind::Wake) {
    m_bWakePending.store(false);
    return;
  }
  CTopLevelFrame* frame = FrameOf(event.window);
  if (frame == nullptr) return;
  m_nMessageTime = event.time;
  CWnd& wnd = frame->Wnd();
  switch (event.kind) {
    case BackendEvent::Kind::Exposed: {
      const SIZE size = frame->ClientSize();
      const RECT client{0, 0, size.cx, size.cy};
      // A window waiting for its paint (a new one always is) would show pixels nobody has
      // drawn yet, and be sent twice: the paint that comes next presents all of it instead.
      if (frame->IsDirty()) {
        frame->AddDirty(&client, false);
        return;
      }
      frame->Window().Present(client);
      return;
    }
    case BackendEvent::Kind::Moved:
      return;
    case BackendEvent::Kind::Minimized:
      if (!frame->IsIconic()) {
        frame->SetIconic(true);
        wnd.InvalidateRect(nullptr, TRUE);
      }
      return;
    case BackendEvent::Kind::Restored:
      if (frame->IsIconic()) {
        frame->SetIconic(false);
        wnd.InvalidateRect(nullptr, TRUE);
      }
      return;
    case BackendEvent::Kind::SystemCommand:
      // Chosen in the window system's own window menu: as if chosen in ours.
      if (AcceptsInput(*frame)) wnd.SendMessage(WM_SYSCOMMAND, event.key, 0);
      return;
    case BackendEvent::Kind::Close:
      if (!AcceptsInput(*frame)) {
        BringModalForward();
        return;
      }
      m_menu.Close(0);
      m_move.End(true);
      wnd.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case BackendEvent::Kind::KeyDown:
      if (m_move.IsMoving()) {
        m_move.HandleEvent(event);
      } else if (AcceptsInput(*frame)) {
        HandleKey(event, *frame);
      } else {
        BringModalForward();
      }
      return;
    case BackendEvent::Kind::MouseMove:
    case BackendEvent::Kind::ButtonDown:
    case BackendEvent::Kind::ButtonUp:
      if (m_move.IsMoving()) {
        m_move.HandleEvent(event);
      } else if (AcceptsInput(*frame)) {
        HandleMouse(event, *frame);
      } else if (event.kind == BackendEvent::Kind::ButtonDown) {
        BringModalForward();
      }
      return;
    default:
      return;
  }
}

CWnd* CUiLoop::HitTest(CWnd& top, POINT client) const {
  for (CWnd* child : top.GetChildren()) {
    if (!child->IsWindowVisible() || child->IsMouseTransparent()) continue;
    const RECT placed = child->GetPlacement();
    if (!PtInRect(&placed, client)) continue;
    if (!child->IsWindowEnabled()) return nullptr;
    return HitTest(*child, POINT{client.x - placed.left, client.y - placed.top});
  }
  return &top;
}

void CUiLoop::SendMouse(CWnd* target, UINT message, POINT screen, UINT flags) {
  POINT client = screen;
  target->ScreenToClient(&client);
  target->SendMessage(message, flags, MAKELPARAM(client.x, client.y));
}

void CUiLoop::HandleMouse(const BackendEvent& event, CTopLevelFrame& frame) {
  CWnd& top = frame.Wnd();
  const POINT client{event.x, event.y};
  POINT screen = client;
  top.ClientToScreen(&screen);

  if (m_menu.IsOwnedBy(&top)) {
    m_menu.HandleMouse(event, client);
    return;
  }
  m_menu.Close(0);

  const UINT buttonBit = event.button == 3 ? MK_RBUTTON : MK_LBUTTON;
  switch (event.kind) {
    case BackendEvent::Kind::MouseMove: {
      CWnd* target = m_pCapture != nullptr ? m_pCapture : HitTest(top, client);
      if (target != nullptr) SendMouse(target, WM_MOUSEMOVE, screen, m_nButtons);
      return;
    }
    case BackendEvent::Kind::ButtonDown: {
      m_nButtons |= buttonBit;
      CWnd* target = HitTest(top, client);
      if (target == nullptr) {
        m_pClicks->Reset();
        return;
      }
      if (buttonBit == MK_RBUTTON) {
        SendMouse(target, WM_RBUTTONDOWN, screen, m_nButtons);
        return;
      }
      const bool dbl = m_pBackend->ReportsDoubleClicks()
                           ? m_pClicks->PressJudged(target->GetSafeHwnd(), event.doubleClick)
                           : m_pClicks->Press(target->GetSafeHwnd(), screen, event.time);
      SendMouse(target, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen, m_nButtons);
      return;
    }
    case BackendEvent::Kind::ButtonUp: {
      m_nButtons &= ~buttonBit;
      CWnd* target = m_pCapture != nullptr ? m_pCapture : HitTest(top, client);
      if (target != nullptr) {
        SendMouse(target, buttonBit == MK_RBUTTON ? WM_RBUTTONUP : WM_LBUTTONUP, screen, m_nButtons);
      }
      if (m_nButtons == 0) m_pCapture = nullptr;
      return;
    }
    default:
      return;
  }
}

void CUiLoop::HandleKey(const BackendEvent& event, CTopLevelFrame& frame) {
  CWnd& top = frame.Wnd();
  if (m_menu.IsOpen()) {
    m_menu.HandleKey(event);
    return;
  }
  if (event.key == VK_TAB || (event.key >= VK_LEFT && event.key <= VK_DOWN)) {
    if (!m_bFocusCues && m_pFocus != nullptr) m_pFocus->InvalidateRect(nullptr, TRUE);
    m_bFocusCues = true;
  }
  top.SendMessage(event.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, event.key, 0);
}

}  // namespace platform
