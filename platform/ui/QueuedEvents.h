#pragma once
// The events a backend's other threads hand to the user-interface thread: input in the
// order it came, and a wake any thread may ask for, seen once after the input before it.
// Not locked itself: each backend guards it with the mutex its waits use.

#include <cstdint>
#include <deque>

#include "platform/ui/Backend.h"

namespace platform {

class CQueuedEvents {
 public:
  void Push(const BackendEvent& event) { m_events.push_back(event); }
  void Wake() { m_bWake = true; }
  // Drops the input; a wake not yet seen stays, as the loop counts on getting it.
  void ClearInput() { m_events.clear(); }
  bool Ready() const { return !m_events.empty() || m_bWake; }

  // The next event, or a Wake stamped `now` when only the wake is left; false when neither.
  bool Pop(BackendEvent& event, std::uint32_t now) {
    if (!m_events.empty()) {
      event = m_events.front();
      m_events.pop_front();
      return true;
    }
    if (!m_bWake) return false;
    m_bWake = false;
    event = BackendEvent{};
    event.kind = BackendEvent::Kind::Wake;
    event.time = now;
    return true;
  }

 private:
  std::deque<BackendEvent> m_events;
  bool m_bWake = false;
};

}  // namespace platform
