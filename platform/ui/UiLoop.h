#pragma once
// The user-interface thread's loop: the queue of posted messages, the timers, the paint
// cycle, and the input from the backend turned into window messages (routing, capture,
// double-clicks, keys, the system menu and the keyboard/pointer move). One per process; the
// thread that first runs a dialog is the user-interface thread.
//
// Order of work, as the classic system does it: posted messages, then input, then painting
// (only when nothing else is waiting; one paint per window for the union of its dirty
// areas), then timers (WM_TIMER posted when due, at most one waiting per timer); then the
// loop blocks in the backend until the next timer is due or something wakes it.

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

class CWnd;
class CDialog;

namespace platform {

class CTopLevelFrame;
class CSystemMenuPopup;

class CUiLoop {
 public:
  static CUiLoop& Instance();

  // Connects the backend once; FALSE (with the reason) when there is no screen.
  BOOL Open(std::string& error);
  BOOL IsOpen() const { return m_bOpen; }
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
  BOOL KillTimer(CWnd* wnd, UINT_PTR id);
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
  // may call it with wake false. The first reason given is kept. FALSE when no loop has run
  // yet: nothing the user did can then be waiting to be kept, and the caller may end the
  // process at once.
  BOOL EndSession(int why, bool wake = true);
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
  BOOL ShowFocusCues() const { return m_bFocusCues; }
  void SetFocusCues() { m_bFocusCues = TRUE; }
  // The mouse buttons held now (MK_LBUTTON, MK_RBUTTON).
  UINT ButtonsHeld() const { return m_nButtons; }

  // Opens the system menu of a top-level window at a client point.
  void OpenSystemMenu(CWnd* wnd, POINT client);
  // Starts the system Move command: the window follows the pointer until a click, or the
  // arrow keys until Enter (Escape puts it back).
  void BeginMove(CWnd* wnd);
  BOOL IsMoving() const { return m_pMoving != nullptr; }
  BOOL IsMenuOpen() const { return m_pMenu != nullptr; }
  const CSystemMenuPopup* OpenMenu() const { return m_pMenu.get(); }

  // The time of the input event being handled (milliseconds of the backend clock).
  std::uint32_t MessageTime() const { return m_nMessageTime; }

 private:
  CUiLoop();
  ~CUiLoop();

  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    void* callback;
    std::uint32_t due;
    bool pending;
  };

  static LRESULT Dispatch(const MSG* msg);
  void WakeOnce();
  // Ends the innermost modal loop (or the application loop) for a session end; true when it
  // did something.
  bool CloseForSessionEnd(const std::function<bool()>& done);
  bool DispatchOnePosted();
  void FollowPointer();
  void RedrawMenu();
  bool AcceptsInput(const CTopLevelFrame& frame) const;
  bool PaintOne();
  bool FireDueTimer();
  bool TakeTimerMessage(const MSG& msg);
  int MillisToNextTimer() const;
  void HandleEvent(const BackendEvent& event);
  void HandleMouse(const BackendEvent& event, CTopLevelFrame& frame);
  void HandleKey(const BackendEvent& event, CTopLevelFrame& frame);
  void HandleMoveEvent(const BackendEvent& event);
  void EndMove(bool keep);
  void CloseMenu(UINT chosen);
  CTopLevelFrame* FrameOf(std::uint32_t windowId) const;
  // The control (or the window itself) under a client point of a top-level window; null
  // when a disabled control is hit.
  CWnd* HitTest(CWnd& top, POINT client) const;
  void SendMouse(CWnd* target, UINT message, POINT screen, UINT flags);

  std::unique_ptr<CClickTracker> m_pClicks;
  IBackend* m_pBackend = nullptr;
  BOOL m_bOpen = FALSE;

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
  std::vector<Timer> m_timers;
  std::vector<CWnd*> m_modals;
  CWnd* m_pFocus = nullptr;
  BOOL m_bFocusCues = FALSE;
  CWnd* m_pCapture = nullptr;
  UINT m_nButtons = 0;  // MK_LBUTTON / MK_RBUTTON held
  std::uint32_t m_nMessageTime = 0;

  std::unique_ptr<CSystemMenuPopup> m_pMenu;
  CWnd* m_pMenuOwner = nullptr;

  CWnd* m_pMoving = nullptr;
  POINT m_ptMoveStartCursor{};
  POINT m_ptMoveStartWindow{};
  bool m_bMoveByKeys = false;
};

}  // namespace platform
