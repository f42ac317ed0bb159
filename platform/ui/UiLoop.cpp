#include "platform/ui/UiLoop.h"

#include <algorithm>

#include "platform/core/Sleep.h"
#include "platform/core/ThreadId.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintProvider.h"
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
  while (!done() && !m_bQuit) {
    if (CloseForSessionEnd(done)) continue;
    if (DispatchOnePosted()) continue;
    // Nothing can be waiting for a window that has never been on the screen, and taking in
    // what the window system has queued for it meanwhile (its focus, the pointer entering)
    // asks the server several questions: the first frame goes first.
    if (PaintFirstFrame()) continue;
    // Until the first frames are out the player has had nothing to play, so a request to end
    // that comes while start-up is stuck (in a font configuration that never answers, say)
    // ends the process at once rather than waiting for this loop to turn.
    if (!m_bLoopStarted.load(std::memory_order_relaxed)) m_bLoopStarted.store(true, std::memory_order_release);
    if (m_pBackend->WaitEvent(event, 0)) {
      HandleEvent(event);
      continue;
    }
    if (m_move.FollowsPointer()) m_move.FollowPointer();
    if (PaintOne()) continue;
    if (FireDueTimer()) continue;
    int timeout = m_timers.MillisToNext(m_pBackend->Now());
    if (m_move.FollowsPointer()) {
      const int poll = CWindowMove::PollMillis();
      timeout = timeout < 0 ? poll : std::min(timeout, poll);
    }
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

// --- System menu and Move ------------------------------------------------------------------

void CUiLoop::OpenSystemMenu(CWnd* wnd, POINT client) { m_menu.Open(wnd, client); }

void CUiLoop::BeginMove(CWnd* wnd) { m_move.Begin(wnd); }

}  // namespace platform
