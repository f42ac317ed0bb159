#include "platform/ui/UiLoop.h"

#include <algorithm>
#include <limits>

#include "platform/core/Sleep.h"
#include "platform/core/ThreadId.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaintProvider.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Styles.h"
#include "platform/ui/SystemMenuPopup.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/Wnd.h"

namespace platform {
namespace {

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr int kMoveStep = 8;        // pixels per arrow key while moving a window
constexpr int kMovePollMs = 15;     // how often a moving window looks for the pointer

}  // namespace

CUiLoop& CUiLoop::Instance() {
  // Never destroyed: windows of static objects may still unregister during exit.
  static CUiLoop* loop = new CUiLoop;
  return *loop;
}

CUiLoop::CUiLoop()
    : m_pClicks(std::make_unique<CClickTracker>(DoubleClickSettings{}.timeMs, DoubleClickSettings{}.square)) {}

CUiLoop::~CUiLoop() = default;

BOOL CUiLoop::Open(std::string& error) {
  if (m_bOpen) return TRUE;
  IBackend& backend = TheBackend();
  if (!backend.Open(error)) return FALSE;
  m_pBackend = &backend;
  m_nThreadId = GetCurrentThreadId();
  EnsureThreadQueue();
  SetDispatchHook(&CUiLoop::Dispatch);
  InstallPaintProvider();
  m_bOpen = TRUE;
  // The desktop's double-click setting is known once the backend is connected.
  m_pClicks = std::make_unique<CClickTracker>(GetDoubleClickTime(),
                                              SIZE{GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)});
  return TRUE;
}

// --- Windows --------------------------------------------------------------------------------

void CUiLoop::AddWindow(CWnd* wnd) { m_windows[wnd->GetSafeHwnd()] = wnd; }

void CUiLoop::RemoveWindow(CWnd* wnd) {
  // Timers end with their window, however it goes.
  KillTimers(wnd);
  m_windows.erase(wnd->GetSafeHwnd());
  if (m_pFocus == wnd) m_pFocus = nullptr;
  if (m_pCapture == wnd) m_pCapture = nullptr;
  if (m_pMoving == wnd) m_pMoving = nullptr;
  if (m_pMenuOwner == wnd) {
    if (wnd->GetFrame() != nullptr) wnd->GetFrame()->SetOverlay(nullptr);
    m_pMenu.reset();
    m_pMenuOwner = nullptr;
  }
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
    if (!loop.TakeTimerMessage(*msg)) return 0;
    // A timer with a callback calls it in place of the window's handler.
    if (msg->lParam != 0) {
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
      return 0;
    }
  }
  CWnd* wnd = loop.FromHandle(msg->hwnd);
  return wnd != nullptr ? wnd->SendMessage(msg->message, msg->wParam, msg->lParam) : 0;
}

// --- Timers ---------------------------------------------------------------------------------

void CUiLoop::SetTimer(CWnd* wnd, UINT_PTR id, UINT elapse, void* callback) {
  const HWND hwnd = wnd->GetSafeHwnd();
  const std::uint32_t now = m_pBackend != nullptr ? m_pBackend->Now() : GetTickCount();
  elapse = std::max<UINT>(elapse, 1);
  for (Timer& t : m_timers) {
    if (t.hwnd == hwnd && t.id == id) {
      // Setting a running timer again restarts it with the new period.
      t.elapse = elapse;
      t.callback = callback;
      t.due = now + elapse;
      return;
    }
  }
  m_timers.push_back(Timer{hwnd, id, elapse, callback, now + elapse, false});
}

BOOL CUiLoop::KillTimer(CWnd* wnd, UINT_PTR id) {
  const HWND hwnd = wnd->GetSafeHwnd();
  const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == m_timers.end()) return FALSE;
  m_timers.erase(it);
  return TRUE;
}

void CUiLoop::KillTimers(CWnd* wnd) {
  const HWND hwnd = wnd->GetSafeHwnd();
  if (hwnd == nullptr) return;
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 m_timers.end());
}

int CUiLoop::MillisToNextTimer() const {
  const std::uint32_t now = m_pBackend->Now();
  int best = -1;
  for (const Timer& t : m_timers) {
    if (t.pending) continue;
    const auto left = static_cast<std::int32_t>(t.due - now);
    const int wait = left < 0 ? 0 : static_cast<int>(left);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

bool CUiLoop::FireDueTimer() {
  const std::uint32_t now = m_pBackend->Now();
  for (Timer& t : m_timers) {
    if (t.pending || static_cast<std::int32_t>(t.due - now) > 0) continue;
    // The next tick counts from now, so a late loop never gets a burst of catch-up ticks;
    // and while this one waits in the queue no second one is made.
    t.due = now + t.elapse;
    t.pending = true;
    MSG msg;
    msg.hwnd = t.hwnd;
    msg.message = WM_TIMER;
    msg.wParam = t.id;
    msg.lParam = reinterpret_cast<LPARAM>(t.callback);
    msg.time = now;
    PostMessageToThread(m_nThreadId, msg);
    return true;
  }
  return false;
}

bool CUiLoop::TakeTimerMessage(const MSG& msg) {
  for (Timer& t : m_timers) {
    if (t.hwnd == msg.hwnd && t.id == msg.wParam) {
      t.pending = false;
      return true;
    }
  }
  // The timer was killed (or its window went) while its message waited.
  return false;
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

bool CUiLoop::PaintOne() {
  for (CTopLevelFrame* frame : m_frames) {
    RECT rect{};
    BOOL erase = FALSE;
    if (frame->TakeDirty(rect, erase)) {
      frame->Paint(rect, erase);
      return true;
    }
  }
  return false;
}

void CUiLoop::RunUntil(const std::function<bool()>& done) {
  BackendEvent event;
  m_bLoopStarted.store(true, std::memory_order_release);
  while (!done() && !m_bQuit) {
    if (CloseForSessionEnd(done)) continue;
    if (DispatchOnePosted()) continue;
    if (m_pBackend->WaitEvent(event, 0)) {
      HandleEvent(event);
      continue;
    }
    if (m_pMoving != nullptr && !m_bMoveByKeys) FollowPointer();
    if (PaintOne()) continue;
    if (FireDueTimer()) continue;
    int timeout = MillisToNextTimer();
    if (m_pMoving != nullptr && !m_bMoveByKeys) timeout = timeout < 0 ? kMovePollMs : std::min(timeout, kMovePollMs);
    if (GetQueuedMessageCount() > 0) continue;
    if (m_pBackend->WaitEvent(event, timeout)) HandleEvent(event);
  }
}

int CUiLoop::RunUntilQuit() {
  RunUntil([] { return false; });
  m_bQuit = false;
  return m_nQuitCode;
}

void CUiLoop::PushModal(CWnd* dialog) { m_modals.push_back(dialog); }

void CUiLoop::PopModal(CWnd* dialog) {
  const auto it = std::find(m_modals.begin(), m_modals.end(), dialog);
  if (it != m_modals.end()) m_modals.erase(it);
  // A WM_QUIT ends every modal loop on the way out, as the classic loop re-posts it.
  if (m_bQuit && m_modals.empty()) {
    m_bQuit = false;
    PostQuit(m_nQuitCode);
  }
}

// --- Input ----------------------------------------------------------------------------------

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
        frame->AddDirty(&client, FALSE);
        return;
      }
      frame->Window().Present(client);
      return;
    }
    case BackendEvent::Kind::Moved:
      return;
    case BackendEvent::Kind::Minimized:
      if (!frame->IsIconic()) {
        frame->SetIconic(TRUE);
        wnd.InvalidateRect(nullptr, TRUE);
      }
      return;
    case BackendEvent::Kind::Restored:
      if (frame->IsIconic()) {
        frame->SetIconic(FALSE);
        wnd.InvalidateRect(nullptr, TRUE);
      }
      return;
    case BackendEvent::Kind::Close:
      if (!AcceptsInput(*frame)) return;
      if (m_pMenu != nullptr) CloseMenu(0);
      if (m_pMoving != nullptr) EndMove(true);
      wnd.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case BackendEvent::Kind::KeyDown:
      if (m_pMoving != nullptr) {
        HandleMoveEvent(event);
      } else if (AcceptsInput(*frame)) {
        HandleKey(event, *frame);
      }
      return;
    case BackendEvent::Kind::MouseMove:
    case BackendEvent::Kind::ButtonDown:
    case BackendEvent::Kind::ButtonUp:
      if (m_pMoving != nullptr) {
        HandleMoveEvent(event);
      } else if (AcceptsInput(*frame)) {
        HandleMouse(event, *frame);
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

  if (m_pMenu != nullptr && m_pMenuOwner == &top) {
    const int item = m_pMenu->ItemAt(client);
    const RECT bounds = m_pMenu->Bounds();
    switch (event.kind) {
      case BackendEvent::Kind::MouseMove:
        if (m_pMenu->SetHot(item)) RedrawMenu();
        break;
      case BackendEvent::Kind::ButtonDown:
        if (!PtInRect(&bounds, client)) CloseMenu(0);
        break;
      case BackendEvent::Kind::ButtonUp:
        if (item >= 0) CloseMenu(static_cast<UINT>(m_pMenu->CommandOf(item)));
        break;
      default:
        break;
    }
    return;
  }
  if (m_pMenu != nullptr) CloseMenu(0);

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
      const BOOL dbl = m_pClicks->Press(target->GetSafeHwnd(), screen, event.time);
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
  if (m_pMenu != nullptr) {
    switch (event.key) {
      case VK_UP:
        m_pMenu->MoveHot(-1);
        RedrawMenu();
        break;
      case VK_DOWN:
        m_pMenu->MoveHot(+1);
        RedrawMenu();
        break;
      case VK_RETURN:
        CloseMenu(static_cast<UINT>(m_pMenu->CommandOf(m_pMenu->Hot())));
        break;
      case VK_ESCAPE:
        CloseMenu(0);
        break;
      default:
        if (event.key >= 'A' && event.key <= 'Z') {
          const int item = m_pMenu->ItemForKey(static_cast<char>(event.key));
          if (item >= 0) CloseMenu(static_cast<UINT>(m_pMenu->CommandOf(item)));
        } else if (event.alt && event.key == VK_SPACE) {
          CloseMenu(0);
        }
        break;
    }
    return;
  }
  if (event.key == VK_TAB || (event.key >= VK_LEFT && event.key <= VK_DOWN)) {
    if (!m_bFocusCues && m_pFocus != nullptr) m_pFocus->InvalidateRect(nullptr, TRUE);
    m_bFocusCues = TRUE;
  }
  top.SendMessage(event.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, event.key, 0);
}

// --- System menu ----------------------------------------------------------------------------

void CUiLoop::OpenSystemMenu(CWnd* wnd, POINT client) {
  if (wnd == nullptr || wnd->GetFrame() == nullptr || m_pMenu != nullptr) return;
  CMenu* menu = wnd->GetSystemMenu(FALSE);
  if (menu == nullptr || menu->GetMenuItemCount() == 0) return;
  m_pMenu = std::make_unique<CSystemMenuPopup>(*menu, client, wnd->GetFrame()->ClientSize());
  m_pMenuOwner = wnd;
  // Opened from the keyboard, the first item is highlighted so Enter has something to pick.
  if (client.x == 0 && client.y == 0) m_pMenu->MoveHot(+1);
  wnd->GetFrame()->SetOverlay(m_pMenu.get());
  RedrawMenu();
}

void CUiLoop::RedrawMenu() {
  if (m_pMenu == nullptr || m_pMenuOwner == nullptr || m_pMenuOwner->GetFrame() == nullptr) return;
  CTopLevelFrame& frame = *m_pMenuOwner->GetFrame();
  const SIZE size = frame.ClientSize();
  PaintTarget target{frame.Window().Surface(), RECT{0, 0, size.cx, size.cy}, POINT{0, 0}};
  m_pMenu->Draw(target);
  frame.Window().Present(m_pMenu->Bounds());
}

void CUiLoop::CloseMenu(UINT chosen) {
  if (m_pMenu == nullptr) return;
  CWnd* owner = m_pMenuOwner;
  const RECT bounds = m_pMenu->Bounds();
  if (owner->GetFrame() != nullptr) owner->GetFrame()->SetOverlay(nullptr);
  m_pMenu.reset();
  m_pMenuOwner = nullptr;
  // What lay under the menu is painted again by its owner.
  owner->InvalidateRect(&bounds, TRUE);
  if (chosen != 0) owner->SendMessage(WM_SYSCOMMAND, chosen, 0);
}

// --- Move -----------------------------------------------------------------------------------

void CUiLoop::BeginMove(CWnd* wnd) {
  if (wnd == nullptr || wnd->GetFrame() == nullptr) return;
  m_pMoving = wnd;
  m_bMoveByKeys = false;
  m_ptMoveStartCursor = wnd->GetFrame()->Window().GetCursorScreenPos();
  m_ptMoveStartWindow = wnd->GetFrame()->Window().GetPosition();
}

void CUiLoop::FollowPointer() {
  IBackendWindow& window = m_pMoving->GetFrame()->Window();
  const POINT cursor = window.GetCursorScreenPos();
  const POINT target{m_ptMoveStartWindow.x + cursor.x - m_ptMoveStartCursor.x,
                     m_ptMoveStartWindow.y + cursor.y - m_ptMoveStartCursor.y};
  const POINT now = window.GetPosition();
  if (target.x != now.x || target.y != now.y) window.SetPosition(target);
}

void CUiLoop::HandleMoveEvent(const BackendEvent& event) {
  IBackendWindow& window = m_pMoving->GetFrame()->Window();
  switch (event.kind) {
    case BackendEvent::Kind::MouseMove:
      if (!m_bMoveByKeys) FollowPointer();
      return;
    case BackendEvent::Kind::ButtonDown:
      // The click that drops the window is used up by the move.
      if (!m_bMoveByKeys) FollowPointer();
      EndMove(true);
      return;
    case BackendEvent::Kind::KeyDown: {
      POINT pos = window.GetPosition();
      switch (event.key) {
        case VK_LEFT: pos.x -= kMoveStep; break;
        case VK_RIGHT: pos.x += kMoveStep; break;
        case VK_UP: pos.y -= kMoveStep; break;
        case VK_DOWN: pos.y += kMoveStep; break;
        case VK_RETURN: EndMove(true); return;
        case VK_ESCAPE: EndMove(false); return;
        default: return;
      }
      m_bMoveByKeys = true;
      window.SetPosition(pos);
      return;
    }
    default:
      return;
  }
}

void CUiLoop::EndMove(bool keep) {
  if (m_pMoving == nullptr) return;
  if (!keep) m_pMoving->GetFrame()->Window().SetPosition(m_ptMoveStartWindow);
  m_pMoving = nullptr;
}

}  // namespace platform
