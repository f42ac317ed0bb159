#pragma once
// The user-interface thread's loop: the queue of posted messages, the paint cycle, and the
// input from the backend turned into window messages (routing, capture, double-clicks,
// keys). The timers (CTimerQueue), the system menu (CSystemMenuController) and the Move
// command (CWindowMove) are parts of their own that the loop drives; what it does with the
// backend's events is in BackendEvents.cpp, the session's end in SessionEnd.cpp. One per
// process; the thread that first runs a dialog is the user-interface thread.
//
// Order of work, as the classic system does it: posted messages, then input, then painting
// (only when nothing else is waiting; one paint per window for the union of its dirty
// areas; but a window's first paint comes before input), then timers (WM_TIMER posted when due, at most one waiting per
// timer); then the loop blocks in the backend until the next timer is due or something wakes it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/MessageQueue.h"
#include "platform/core/Types.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ClickTracker.h"
#include "platform/ui/SystemMenuController.h"
#include "platform/ui/TimerQueue.h"
#include "platform/ui/WindowMove.h"

class CWnd;
class CDialog;

namespace platform {

class CTopLevelFrame;

class CUiLoop {
 public:
  static CUiLoop& Instance();

  // Connects the backend once; false (with the reason) when there is no screen.
  bool Open(std::string& error);
  bool IsOpen() const { return m_bOpen; }
  IBackend& Backend() const { return *m_pBackend; }

  // --- Windows (user-interface thread) ----------------------------------------------------
  void AddWindow(CWnd* wnd);
  void RemoveWindow(CWnd* wnd);
  CWnd* FromHandle(HWND hwnd) const;
  void AddFrame(CTopLevelFrame* frame);
  void RemoveFrame(CTopLevelFrame* frame);

  // --- Any thread -------------------------------------------------------------------------
  void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Something became dirty: make sure the loop looks.
  void RequestPaint();

  // --- Timers -----------------------------------------------------------------------------
  void SetTimer(CWnd* wnd, UINT_PTR id, UINT elapse, void* callback);
  bool KillTimer(CWnd* wnd, UINT_PTR id);
  void KillTimers(CWnd* wnd);

  // --- Running ----------------------------------------------------------------------------
  // Runs until `done` is true (checked after every piece of work).
  void RunUntil(const std::function<bool()>& done);
  // The application loop: until WM_QUIT; returns its code.
  int RunUntilQuit();
  void PostQuit(int code);

  // --- The session ending from outside (any thread) ----------------------------------------
  // A signal, the window system going away or a logoff: every modal loop ends the way its
  // close box ends it, innermost first, so the program leaves by its one exit path (and
  // saves there). Touches only atomics unless `wake`, so a window system's error callback
  // may call it with wake false. The first reason given is kept. False when no loop has run
  // yet: nothing the user did can then be waiting to be kept, and the caller may end the
  // process at once.
  bool EndSession(int why, bool wake = true);
  // The reason given, or kSessionGoesOn (SessionEnd.h).
  int SessionEnd() const { return m_nSessionEnd.load(std::memory_order_acquire); }
  // For tests that run many sessions in one process.
  void ForgetSessionEnd();

  // Modal dialogs, innermost last; input for any other top-level window is dropped.
  void PushModal(CWnd* dialog);
  void PopModal(CWnd* dialog);
  CWnd* ActiveModal() const { return m_modals.empty() ? nullptr : m_modals.back(); }

  CWnd* GetFocus() const { return m_pFocus; }
  void SetFocus(CWnd* wnd) { m_pFocus = wnd; }
  // Mouse messages go to the capturing window until the button is released.
  void SetCapture(CWnd* wnd) { m_pCapture = wnd; }
  void ReleaseCapture() { m_pCapture = nullptr; }
  CWnd* GetCapture() const { return m_pCapture; }
  // Focus rectangles show once the keyboard has been used to move around, as classic
  // systems hide them from mouse users.
  bool ShowFocusCues() const { return m_bFocusCues; }

  // Opens the system menu of a top-level window at a client point.
  void OpenSystemMenu(CWnd* wnd, POINT client);
  // Starts the system Move command: the window follows the pointer until a click, or the
  // arrow keys until Enter (Escape puts it back).
  void BeginMove(CWnd* wnd);
  bool IsMoving() const { return m_move.IsMoving(); }
  bool IsMenuOpen() const { return m_menu.IsOpen(); }
  const CSystemMenuPopup* OpenMenu() const { return m_menu.Popup(); }

  // The time of the input event being handled (milliseconds of the backend clock).
  std::uint32_t MessageTime() const { return m_nMessageTime; }

 private:
  CUiLoop();
  ~CUiLoop();

  static LRESULT Dispatch(const MSG* msg);
  void WakeOnce();
  // Ends the innermost modal loop (or the application loop) for a session end; true when it
  // did something.
  bool CloseForSessionEnd(const std::function<bool()>& done);
  bool DispatchOnePosted();
  void BringModalForward();
  bool AcceptsInput(const CTopLevelFrame& frame) const;
  bool PaintFirstFrame();
  bool PaintOne();
  // The first dirty frame, or only the first that has never shown a frame.
  bool PaintOneOf(bool onlyUnpresented);
  bool FireDueTimer();
  std::uint32_t Now() const;
  void HandleEvent(const BackendEvent& event);
  void HandleMouse(const BackendEvent& event, CTopLevelFrame& frame);
  void HandleKey(const BackendEvent& event, CTopLevelFrame& frame);
  CTopLevelFrame* FrameOf(std::uint32_t windowId) const;
  // The control (or the window itself) under a client point of a top-level window; null
  // when a disabled control is hit.
  CWnd* HitTest(CWnd& top, POINT client) const;
  void SendMouse(CWnd* target, UINT message, POINT screen, UINT flags);

  std::unique_ptr<CClickTracker> m_pClicks;
  IBackend* m_pBackend = nullptr;
  bool m_bOpen = false;

  DWORD m_nThreadId = 0;
  std::atomic<bool> m_bWakePending{false};
  bool m_bQuit = false;
  std::atomic<int> m_nSessionEnd{0};
  std::atomic<bool> m_bLoopStarted{false};
  CWnd* m_pClosedForSessionEnd = nullptr;
  bool m_bQuitForSessionEnd = false;
  int m_nQuitCode = 0;

  std::unordered_map<HWND, CWnd*> m_windows;
  std::vector<CTopLevelFrame*> m_frames;
  CTimerQueue m_timers;
  std::vector<CWnd*> m_modals;
  CWnd* m_pFocus = nullptr;
  bool m_bFocusCues = false;
  CWnd* m_pCapture = nullptr;
  UINT m_nButtons = 0;  // MK_LBUTTON / MK_RBUTTON held
  std::uint32_t m_nMessageTime = 0;

  CSystemMenuController m_menu;
  CWindowMove m_move;
};

}  // namespace platform
