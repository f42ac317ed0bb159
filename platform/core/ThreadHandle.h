#pragma once
// A joinable handle to a thread made by AfxBeginThread. The thread object deletes itself
// when its procedure returns, so whoever must wait for a worker keeps one of these instead:
// copies share the thread, outlive the thread object, and the first wait joins it. A thread
// nobody waits for is detached when the last reference goes, never left joinable.

#include <memory>

#include "platform/core/Types.h"

namespace platform {
struct ThreadState;
}

constexpr DWORD STILL_ACTIVE = 259;

class CThreadHandle {
 public:
  CThreadHandle() = default;
  explicit CThreadHandle(std::shared_ptr<platform::ThreadState> state) : m_state(std::move(state)) {}

  bool IsValid() const { return m_state != nullptr; }
  void Close() { m_state.reset(); }

  // Blocks until the thread's procedure has returned, then joins. True once the thread has
  // ended; false for an empty handle, a thread that never started, or a wait on oneself.
  bool Wait() const;
  // The same with a time-out in milliseconds; false when the thread still runs.
  bool WaitFor(DWORD milliseconds) const;
  bool HasEnded() const;
  // STILL_ACTIVE while the thread runs.
  DWORD GetExitCode() const;
  DWORD GetThreadId() const;

 private:
  std::shared_ptr<platform::ThreadState> m_state;
};
