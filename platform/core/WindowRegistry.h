#pragma once
// Window handles and the one operation every thread may call on them. A handle is a number
// handed out by the registry; a window that is gone is simply not found, so calls on a
// stale handle do nothing.

#include "platform/core/Types.h"

namespace platform {

// What a live window offers to other threads. Called with the registry's lock held, so an
// implementation only records the dirty area and wakes its own thread; it never paints.
class IWindowSink {
 public:
  virtual ~IWindowSink() = default;
  virtual void OnInvalidate(const RECT* rect, BOOL erase) = 0;
};

HWND RegisterWindow(IWindowSink* sink);
// After this returns no thread is inside the sink and none will enter it again.
void UnregisterWindow(HWND hwnd);

}  // namespace platform

// Safe from any thread; FALSE for a handle that names no live window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
