#include "platform/core/ThreadHandle.h"

#include <chrono>

#include "platform/core/ThreadState.h"

namespace {

// The caller holds the state's mutex and has seen `finished`. The procedure has returned
// and the thread only unwinds its last frames, so the join is immediate.
void JoinLocked(platform::ThreadState& state) {
  if (state.thread.joinable() && state.thread.get_id() != std::this_thread::get_id()) state.thread.join();
}

}  // namespace

bool CThreadHandle::Wait() const {
  if (m_state == nullptr) return false;
  std::unique_lock<std::mutex> lock(m_state->mutex);
  if (!m_state->started) return false;
  if (m_state->thread.get_id() == std::this_thread::get_id()) return false;
  m_state->ended.wait(lock, [this] { return m_state->finished; });
  JoinLocked(*m_state);
  return true;
}

bool CThreadHandle::WaitFor(DWORD milliseconds) const {
  if (m_state == nullptr) return false;
  std::unique_lock<std::mutex> lock(m_state->mutex);
  if (!m_state->started) return false;
  if (m_state->thread.get_id() == std::this_thread::get_id()) return false;
  if (!m_state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_state->finished; })) {
    return false;
  }
  JoinLocked(*m_state);
  return true;
}

bool CThreadHandle::HasEnded() const {
  if (m_state == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->finished;
}

DWORD CThreadHandle::GetExitCode() const {
  if (m_state == nullptr) return STILL_ACTIVE;
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->exitCode;
}

DWORD CThreadHandle::GetThreadId() const {
  if (m_state == nullptr) return 0;
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->id;
}
