/*
 * Does one piece of work per round, be it a queued message, a backend event, a paint or a due
 * timer, then starts over, so the more urgent kinds keep going first. Queued messages return
 * through Dispatch, which looks the window up by handle. Backend events go to HandleEvent, which
 * finds the frame by window id and routes input to a running move, an open menu or the window hit.
 * Windows and frames are held as plain pointers, so they must be removed before they die. Open has
 * to succeed before RunUntil, which uses the backend directly.
 */
#include "platform/ui/UiLoop.h"

#include <algorithm>
#include <limits>

#include "platform/core/Sleep.h"
#include "platform/core/ThreadId.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintProvider.h"
#include "platform/ui/Styles.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/Wnd.h"

namespace platform {
namespace {

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

}  // namespace

CUiLoop& CUiLoop::Instance() {
  // Never destroyed: windows of static objects may still unregister during exit.
  static CUiLoop* loop = new CUiLoop;
  return *loop;
}

CUiLoop::CUiLoop()
    : m_pClicks(std::make_unique<CClickTracker>(DoubleClickSettings{}.timeMs, DoubleClickSettings{}.square)) {}

CUiLoop::~CUiLoop() = default;

bool CUiLoop::Open(std::string& error) {
  if (m_bOpen) return true;
  IBackend& backend = TheBackend();
  // A failed connection returns before any member changes, so Open can be tried again later.
  if (!backend.Open(error)) return false;
  m_pBackend = &backend;
  // The calling thread becomes the target of Post and of timer messages, so Open must be called on
  // the thread that will run the loop.
  m_nThreadId = GetCurrentThreadId();
  EnsureThreadQueue();
  SetDispatchHook(&CUiLoop::Dispatch);
  InstallPaintProvider();
  m_bOpen = true;
  // The desktop's double-click setting is known once the backend is connected.
  m_pClicks = std::make_unique<CClickTracker>(GetDoubleClickTime(),
                                              SIZE{GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)});
  return true;
}

// --- Windows --------------------------------------------------------------------------------

void CUiLoop::AddWindow(CWnd* wnd) { m_windows[wnd->GetSafeHwnd()] = wnd; }

void CUiLoop::RemoveWindow(CWnd* wnd) {
  // Timers end with their window, however it goes.
  KillTimers(wnd);
  // The map and the timers are keyed by the handle, so the window must still have it when it is
  // removed.
  m_windows.erase(wnd->GetSafeHwnd());
  if (m_pFocus == wnd) m_pFocus = nullptr;
  if (m_pCapture == wnd) m_pCapture = nullptr;
  m_move.Forget(wnd);
  m_menu.Forget(wnd);
  // A press on a window that is gone must not pair with a press on its successor.
  m_pClicks->Reset();
}

CWnd* CUiLoop::FromHandle(HWND hwnd) const {
  const auto it = m_windows.find(hwnd);
  return it == m_windows.end() ? nullptr : it->second;
}

void CUiLoop::AddFrame(CTopLevelFrame* frame) { m_frames.push_back(frame); }

void CUiLoop::RemoveFrame(CTopLevelFrame* frame) {
  m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

CTopLevelFrame* CUiLoop::FrameOf(std::uint32_t windowId) const {
  for (CTopLevelFrame* frame : m_frames) {
    if (frame->Window().Id() == windowId) return frame;
  }
  return nullptr;
}

// --- Any thread -----------------------------------------------------------------------------

void CUiLoop::WakeOnce() {
  // One wake-up in flight is enough: the loop looks at everything once it is up.
  if (m_pBackend != nullptr && !m_bWakePending.exchange(true)) m_pBackend->Wake();
}

void CUiLoop::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // Before Open there is no loop thread yet, and the message goes to the caller's own queue. It is
  // queued before the wake-up, so the loop finds it when it gets up.
  PostMessageToThread(m_nThreadId != 0 ? m_nThreadId : GetCurrentThreadId(), msg);
  WakeOnce();
}

void CUiLoop::RequestPaint() { WakeOnce(); }

void CUiLoop::PostQuit(int code) {
  PostQuitMessage(code);
  WakeOnce();
}

LRESULT CUiLoop::Dispatch(const MSG* msg) {
  CUiLoop& loop = Instance();
  if (msg->message == WM_TIMER) {
    // A WM_TIMER left over from a killed timer is swallowed here; for a live one this call also
    // lets the timer fire again.
    if (!loop.m_timers.Delivered(*msg)) return 0;
    // A timer with a callback calls it in place of the window's handler.
    if (msg->lParam != 0) {
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
      return 0;
    }
  }
  CWnd* wnd = loop.FromHandle(msg->hwnd);
  // A message whose window has been removed since it was posted is dropped and yields 0.
  return wnd != nullptr ? wnd->SendMessage(msg->message, msg->wParam, msg->lParam) : 0;
}

// --- Timers ---------------------------------------------------------------------------------

std::uint32_t CUiLoop::Now() const { return m_pBackend != nullptr ? m_pBackend->Now() : GetTickCount(); }

void CUiLoop::SetTimer(CWnd* wnd, UINT_PTR id, UINT elapse, void* callback) {
  m_timers.Set(wnd->GetSafeHwnd(), id, elapse, callback, Now());
}

bool CUiLoop::KillTimer(CWnd* wnd, UINT_PTR id) { return m_timers.Kill(wnd->GetSafeHwnd(), id); }

void CUiLoop::KillTimers(CWnd* wnd) { m_timers.KillAll(wnd->GetSafeHwnd()); }

// This only queues the WM_TIMER. The callback or handler runs in a later round, after `done` has
// been checked again and behind messages already queued.
bool CUiLoop::FireDueTimer() {
  MSG msg;
  if (!m_timers.TakeDue(m_pBackend->Now(), msg)) return false;
  PostMessageToThread(m_nThreadId, msg);
  return true;
}

// --- Running --------------------------------------------------------------------------------

bool CUiLoop::DispatchOnePosted() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    m_bQuit = true;
    m_nQuitCode = static_cast<int>(msg.wParam);
    return true;
  }
  DispatchMessageA(&msg);
  return true;
}

bool CUiLoop::PaintFirstFrame() { return PaintOneOf(true); }

bool CUiLoop::PaintOne() { return PaintOneOf(false); }

bool CUiLoop::PaintOneOf(bool onlyUnpresented) {
  for (CTopLevelFrame* frame : m_frames) {
    if (onlyUnpresented && frame->HasPresented()) continue;
    RECT rect{};
    bool erase = false;
    if (frame->TakeDirty(rect, erase)) {
      // Returning straight after the paint matters: its handlers may add or remove frames, which
      // would invalidate the iteration over m_frames.
      frame->Paint(rect, erase);
      return true;
    }
  }
  return false;
}

void CUiLoop::RunUntil(const std::function<bool()>& done) {
  BackendEvent event;
  m_bLoopStarted.store(true, std::memory_order_release);
  // A quit flag set in a nested loop stays set, so the loops around it end as well.
  while (!done() && !m_bQuit) {
    if (CloseForSessionEnd(done)) continue;
    if (DispatchOnePosted()) continue;
    // Nothing can be waiting for a window that has never been on the screen, and taking in
    // what the window system has queued for it meanwhile (its focus, the pointer entering)
    // asks the server several questions: the first frame goes first.
    if (PaintFirstFrame()) continue;
    if (m_pBackend->WaitEvent(event, 0)) {
      HandleEvent(event);
      continue;
    }
    if (m_move.FollowsPointer()) m_move.FollowPointer();
    if (PaintOne()) continue;
    if (FireDueTimer()) continue;
    // This is -1 when no timer can fire. Taking the minimum with the poll interval would then keep
    // -1 and wait without a limit, so that case is handled apart while a move follows the pointer.
    int timeout = m_timers.MillisToNext(m_pBackend->Now());
    if (m_move.FollowsPointer()) {
      const int poll = CWindowMove::PollMillis();
      timeout = timeout < 0 ? poll : std::min(timeout, poll);
    }
    // A last look before blocking, for messages that reached the queue during the steps above.
    if (GetQueuedMessageCount() > 0) continue;
    if (m_pBackend->WaitEvent(event, timeout)) HandleEvent(event);
  }
}

int CUiLoop::RunUntilQuit() {
  RunUntil([] { return false; });
  // Cleared so that the loop can be run again; the exit code stays for the caller.
  m_bQuit = false;
  return m_nQuitCode;
}

void CUiLoop::PushModal(CWnd* dialog) { m_modals.push_back(dialog); }

void CUiLoop::PopModal(CWnd* dialog) {
  // Searched for rather than popped from the back, so a dialog that ends out of order removes its
  // own entry and not another's.
  const auto it = std::find(m_modals.begin(), m_modals.end(), dialog);
  if (it != m_modals.end()) m_modals.erase(it);
  // A WM_QUIT ends every modal loop on the way out, as the classic loop re-posts it.
  if (m_bQuit && m_modals.empty()) {
    // While outer dialogs remain, the flag stays set and ends them too. The last one out turns it
    // back into a queued WM_QUIT, which the application loop then reads for itself.
    m_bQuit = false;
    PostQuit(m_nQuitCode);
  }
}

// --- Input ----------------------------------------------------------------------------------

void CUiLoop::BringModalForward() {
  // Input for a window that waits for its modal dialog shows that dialog, as the classic
  // system does: it may have gone behind, and the player must be able to find the way out.
  CWnd* modal = ActiveModal();
  if (modal != nullptr && modal->GetFrame() != nullptr) modal->GetFrame()->Window().Raise();
}

// A disabled window refuses input even when it is the innermost modal dialog; an enabled one is
// refused only while another window is that dialog.
bool CUiLoop::AcceptsInput(const CTopLevelFrame& frame) const {
  CWnd& wnd = frame.Wnd();
  if (!wnd.IsWindowEnabled()) return false;
  const CWnd* modal = ActiveModal();
  return modal == nullptr || modal == &wnd;
}

void CUiLoop::HandleEvent(const BackendEvent& event) {
  if (event.kind == BackendEvent::Kind::Wake) {
    // Cleared before the loop looks at its queue again, so a message posted after that look sends
    // a new wake-up instead of relying on this one.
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
        // Passing false adds the area without cancelling an erase that was already asked for.
        frame->AddDirty(&client, false);
        return;
      }
      frame->Window().Present(client);
      return;
    }
    case BackendEvent::Kind::Moved:
      return;
    case BackendEvent::Kind::Minimized:
      // Only a real change of state repaints; a repeated event does nothing. The flag is set first
      // because Paint chooses the erase message by it and leaves out the children of a minimised
      // window.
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
      // A running move takes keys and mouse events before the check for modal dialogs, whichever
      // frame they arrive on.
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
  // Children are tried in the reverse of the painting order, so the one drawn last is hit first.
  for (CWnd* child : top.GetChildren()) {
    if (!child->IsWindowVisible() || child->IsMouseTransparent()) continue;
    const RECT placed = child->GetPlacement();
    if (!PtInRect(&placed, client)) continue;
    // A disabled child stops the search: neither its parent nor a sibling beneath it gets the
    // click.
    if (!child->IsWindowEnabled()) return nullptr;
    // The point becomes relative to the child: (30,40) over a child placed at (20,30) continues as
    // (10,10).
    return HitTest(*child, POINT{client.x - placed.left, client.y - placed.top});
  }
  return &top;
}

void CUiLoop::SendMouse(CWnd* target, UINT message, POINT screen, UINT flags) {
  // Going through screen coordinates lets a capturing window receive events from outside its own
  // area. Its client point may then be negative: -5 is packed as 0xFFFB and has to be read back as
  // a signed 16-bit value.
  POINT client = screen;
  target->ScreenToClient(&client);
  target->SendMessage(message, flags, MAKELPARAM(client.x, client.y));
}

void CUiLoop::HandleMouse(const BackendEvent& event, CTopLevelFrame& frame) {
  CWnd& top = frame.Wnd();
  const POINT client{event.x, event.y};
  POINT screen = client;
  top.ClientToScreen(&screen);

  // The menu's owner hands it every mouse event. An event on another window, even a plain move,
  // closes the menu and is then handled as usual.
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
      // The held buttons are updated before the message goes out, so a press reports its own
      // button and a release does not. Releasing the right button with the left still down sends
      // MK_LBUTTON alone.
      m_nButtons |= buttonBit;
      // A press goes to the window under the pointer even during a capture; moves and releases
      // follow the capture.
      CWnd* target = HitTest(top, client);
      if (target == nullptr) {
        m_pClicks->Reset();
        return;
      }
      if (buttonBit == MK_RBUTTON) {
        SendMouse(target, WM_RBUTTONDOWN, screen, m_nButtons);
        return;
      }
      // Either the backend has already judged the double-click, or the tracker works it out from
      // target, position and time.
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
      // The capture ends with the last held button, and only after the release was sent, so the
      // capturing window still gets it.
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
  // VK_LEFT to VK_DOWN are the consecutive codes of the four arrow keys. The first such key
  // redraws the focused control so that its cue appears; later ones find the flag set and skip
  // that.
  if (event.key == VK_TAB || (event.key >= VK_LEFT && event.key <= VK_DOWN)) {
    if (!m_bFocusCues && m_pFocus != nullptr) m_pFocus->InvalidateRect(nullptr, TRUE);
    m_bFocusCues = true;
  }
  // Keys go to the top-level window, not to the focused control, so moving the focus is up to that
  // window.
  top.SendMessage(event.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, event.key, 0);
}

// --- System menu and Move ------------------------------------------------------------------

void CUiLoop::OpenSystemMenu(CWnd* wnd, POINT client) { m_menu.Open(wnd, client); }

void CUiLoop::BeginMove(CWnd* wnd) { m_move.Begin(wnd); }

}  // namespace platform
