#pragma once
// CWnd: a window of the user-interface thread. This is the seam the game's tasks rely on:
// a handle in the window registry (so InvalidateRect works from any thread and does nothing
// once the window is gone), child controls by id, and the enabled state. The dialog, the
// controls and the backends build on it.

#include <atomic>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/core/WindowRegistry.h"

class CWnd : protected platform::IWindowSink {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // Registers the window: from here on other threads may invalidate it.
  void AttachHandle();
  // Unregisters it; afterwards invalidations from any thread do nothing.
  void DetachHandle();

  // Safe from any thread: records the dirty area and wakes the window's own thread.
  BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE);

  int GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(int id) { m_nID = id; }
  CWnd* GetParent() const { return m_pParent; }

  // Children are owned elsewhere (the dialog's control list); the parent only finds them.
  void AddChild(CWnd* child);
  void RemoveChild(CWnd* child);
  CWnd* GetDlgItem(int id) const;
  const std::vector<CWnd*>& GetChildren() const { return m_children; }

  BOOL EnableWindow(BOOL enable = TRUE);  // returns TRUE when the window was disabled before
  BOOL IsWindowEnabled() const { return m_bEnabled; }

  int GetInvalidateCount() const { return m_nInvalidations.load(); }

 protected:
  // A plain window only counts invalidations (tests read the count); a window with a
  // screen records the dirty area and wakes its thread.
  void OnInvalidate(const RECT* rect, BOOL erase) override;
  // Called after the enabled state changed, on the window's own thread.
  virtual void OnEnableChanged() {}

 private:
  int m_nID = 0;
  BOOL m_bEnabled = TRUE;
  CWnd* m_pParent = nullptr;
  std::atomic<int> m_nInvalidations{0};
  std::vector<CWnd*> m_children;
};
