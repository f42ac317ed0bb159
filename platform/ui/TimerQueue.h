#pragma once
// The timers of the user-interface thread's windows, as the loop sees them: when the next
// one is due, which one fires now, and whether a WM_TIMER that waited in the queue still
// belongs to a live timer. Times are milliseconds of the backend clock.
//
// A fired timer counts its next tick from the moment it fired, so a late loop never gets a
// burst of catch-up ticks, and it makes no second WM_TIMER while one waits in the queue.

#include <cstdint>
#include <vector>

#include "platform/core/MessageQueue.h"
#include "platform/core/Types.h"

namespace platform {

class CTimerQueue {
 public:
  // Setting a running timer again restarts it with the new period.
  void Set(HWND hwnd, UINT_PTR id, UINT elapse, void* callback, std::uint32_t now);
  bool Kill(HWND hwnd, UINT_PTR id);
  void KillAll(HWND hwnd);

  // Milliseconds until the next timer that can fire is due (0 when one is overdue), or -1
  // when none can.
  int MillisToNext(std::uint32_t now) const;
  // The WM_TIMER of a timer that is due, marked as waiting in the queue; false when none is.
  bool TakeDue(std::uint32_t now, MSG& msg);
  // A WM_TIMER leaves the queue: true when its timer still runs (it may then fire again).
  bool Delivered(const MSG& msg);

 private:
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    void* callback;
    std::uint32_t due;
    bool pending;
  };

  std::vector<Timer> m_timers;
};

}  // namespace platform
