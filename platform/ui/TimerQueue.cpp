/*
 * Keeps timers in a list and turns due ones into WM_TIMER messages. TakeDue marks a timer pending
 * as it hands out the message, and the timer is passed over until Delivered clears the mark, so
 * ticks do not pile up behind a slow receiver. MillisToNext gives the wait for the next timer, or
 * -1 when none is waiting to fall due.
 */
#include "platform/ui/TimerQueue.h"

#include <algorithm>

#include "platform/ui/Messages.h"

namespace platform {

void CTimerQueue::Set(HWND hwnd, UINT_PTR id, UINT elapse, void* callback, std::uint32_t now) {
  elapse = std::max<UINT>(elapse, 1);
  for (Timer& t : m_timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.callback = callback;
      t.due = now + elapse;
      return;
    }
  }
  m_timers.push_back(Timer{hwnd, id, elapse, callback, now + elapse, false});
}

bool CTimerQueue::Kill(HWND hwnd, UINT_PTR id) {
  const auto it =
      std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == m_timers.end()) return false;
  m_timers.erase(it);
  return true;
}

void CTimerQueue::KillAll(HWND hwnd) {
  if (hwnd == nullptr) return;
  std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

int CTimerQueue::MillisToNext(std::uint32_t now) const {
  int best = -1;
  for (const Timer& t : m_timers) {
    if (t.pending) continue;
    // The signed difference holds when the 32-bit clock wraps: due 5 at now 0xFFFFFFFB leaves 10.
    const auto left = static_cast<std::int32_t>(t.due - now);
    const int wait = left < 0 ? 0 : static_cast<int>(left);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

bool CTimerQueue::TakeDue(std::uint32_t now, MSG& msg) {
  for (Timer& t : m_timers) {
    if (t.pending || static_cast<std::int32_t>(t.due - now) > 0) continue;
    // Counted from now rather than from the old due time, so missed ticks are dropped.
    t.due = now + t.elapse;
    t.pending = true;
    msg.hwnd = t.hwnd;
    msg.message = WM_TIMER;
    msg.wParam = t.id;
    msg.lParam = reinterpret_cast<LPARAM>(t.callback);
    msg.time = now;
    return true;
  }
  return false;
}

bool CTimerQueue::Delivered(const MSG& msg) {
  for (Timer& t : m_timers) {
    if (t.hwnd == msg.hwnd && t.id == msg.wParam) {
      t.pending = false;
      return true;
    }
  }
  // The timer was killed (or its window went) while its message waited.
  return false;
}

}  // namespace platform
