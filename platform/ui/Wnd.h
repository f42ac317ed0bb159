#pragma once
// CWnd: a window of the user-interface thread, and the seam the game's tasks rely on: a
// handle in the window registry (so InvalidateRect works from any thread and does nothing
// once the window is gone), child controls by id, and the enabled state.
//
// A top-level window (a dialog) owns a window of the backend and its surface; child controls
// live inside it, with rectangles in the parent's client pixels. Messages reach a window
// through WindowProc, which looks in the class's message map (CmdTarget.h) and falls back to
// DefWindowProc, the classic default processing. Typical use from a dialog:
//   GetDlgItem(IDC_STAGE1 + i)->EnableWindow(n >= i);
//   SetTimer(0, 500, nullptr);                       // WM_TIMER with id 0 every 500 ms
//   InvalidateRect(nullptr, TRUE);                   // any thread
//   RECT rc; GetDlgItem(id)->GetWindowRect(&rc); ScreenToClient(&rc);   // a control's place
// Executables that use windows link one backend (Backend.h).

#include <atomic>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/core/WindowRegistry.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Point.h"
#include "platform/ui/Styles.h"

class CMenu;

namespace platform {
class CTopLevelFrame;
struct PaintTarget;
}  // namespace platform

// The message being dispatched, as WindowProc received it.
struct CurrentMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class CWnd : public CCmdTarget, protected platform::IWindowSink {
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The live window object of a handle of this thread's windows, or null.
  static CWnd* FromHandle(HWND hwnd);

  // Registers the window: from here on other threads may invalidate it.
  void AttachHandle();
  // Unregisters it; afterwards invalidations from any thread do nothing.
  void DetachHandle();

  // Creates a child control of `parent` at `rect` (parent client pixels).
  BOOL CreateChild(CWnd* parent, DWORD style, const RECT& rect, int id, LPCSTR text);
  // Ends the window: its children, its timers, its backend window; WM_DESTROY is sent first.
  virtual BOOL DestroyWindow();

  // --- Messages (user-interface thread) ---------------------------------------------------
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Any thread: queued for the user-interface thread.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The classic default processing of the message being handled.
  LRESULT Default();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // --- Invalidation (any thread) ----------------------------------------------------------
  // Safe from any thread: records the dirty area and wakes the window's own thread. A null
  // rect means the whole client area.
  BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  // Paints now if anything is dirty (user-interface thread).
  void UpdateWindow();

  // --- Geometry -----------------------------------------------------------------------------
  void GetWindowRect(LPRECT rect) const;  // screen pixels
  void GetClientRect(LPRECT rect) const;  // (0, 0, width, height)
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  // The rectangle in the parent's client pixels (screen pixels for a top-level window).
  RECT GetPlacement() const { return m_rcWindow; }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);

  // --- State --------------------------------------------------------------------------------
  int GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(int id) { m_nID = id; }
  CWnd* GetParent() const { return m_pParent; }
  // The top-level window this one lives in (itself for a top-level window).
  CWnd* GetTopLevel();
  // The style bits; WS_DISABLED and WS_VISIBLE follow the current state.
  DWORD GetStyle() const;

  void SetWindowText(LPCSTR text);
  const CString& GetText() const { return m_strText; }

  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;

  // Children are owned elsewhere (the dialog's control list); the parent only finds them.
  void AddChild(CWnd* child);
  void RemoveChild(CWnd* child);
  CWnd* GetDlgItem(int id) const;
  const std::vector<CWnd*>& GetChildren() const { return m_children; }

  // Any thread (the flag is atomic and the repaint goes through InvalidateRect).
  BOOL EnableWindow(BOOL enable = TRUE);  // returns TRUE when the window was disabled before
  BOOL IsWindowEnabled() const { return m_bEnabled.load(); }

  CWnd* SetFocus();
  static CWnd* GetFocus();

  // Timers post WM_TIMER with their id while the queue is otherwise empty, at most one
  // pending per timer. A non-null callback (a TIMERPROC) is called in place of the message.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* callback);
  BOOL KillTimer(UINT_PTR id);

  // The window's system menu (Move, Close, and what the program appends); `revert` restores
  // the standard items and returns null, as the classic call does.
  CMenu* GetSystemMenu(BOOL revert);

  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;

  int GetInvalidateCount() const { return m_nInvalidations.load(); }

  // The top-level machinery (backend window, surface, dirty area); null for a child.
  platform::CTopLevelFrame* GetFrame() const { return m_pFrame.get(); }
  // Makes this window top-level with a backend window of the given client size.
  BOOL CreateFrame(int width, int height, CWnd* owner);

  // Draws a child control (controls override it); called by the paint cycle after the
  // top-level window has handled WM_PAINT, clipped to the control and the dirty area.
  virtual void PaintSelf(const platform::PaintTarget& target);
  // Static controls and group boxes let the mouse through to the window below them.
  virtual BOOL IsMouseTransparent() const { return FALSE; }

 protected:
  // Records the dirty area and wakes the user-interface thread (or, before the window has a
  // screen, only counts the request).
  void OnInvalidate(const RECT* rect, BOOL erase) override;
  // Called after the enabled state changed.
  virtual void OnEnableChanged();

  CString m_strText;
  DWORD m_dwStyle = 0;

 private:
  friend class platform::CTopLevelFrame;
  int m_nID = 0;
  std::atomic<BOOL> m_bEnabled{TRUE};
  CWnd* m_pParent = nullptr;
  std::atomic<int> m_nInvalidations{0};
  std::vector<CWnd*> m_children;
  RECT m_rcWindow{};
  CurrentMessage m_current;
  std::unique_ptr<platform::CTopLevelFrame> m_pFrame;
  std::unique_ptr<CMenu> m_pSystemMenu;
  HICON m_hIconBig = nullptr;
  HICON m_hIconSmall = nullptr;
};
