/*
 * Keeps one flag under a mutex; setting it wakes waiters, which test it again before they go on.
 */
#include "platform/core/Event.h"

#include <chrono>

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset)
    : m_bSignalled(initiallyOwn != FALSE), m_bManualReset(manualReset != FALSE) {}

BOOL CEvent::SetEvent() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSignalled = true;
  }
  // Signals do not add up: two calls before a wait let one auto-reset waiter through.
  if (m_bManualReset) {
    m_signalled.notify_all();
  } else {
    m_signalled.notify_one();
  }
  return TRUE;
}

BOOL CEvent::ResetEvent() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bSignalled = false;
  return TRUE;
}

BOOL CEvent::Lock(DWORD timeoutMs) {
  std::unique_lock<std::mutex> lock(m_mutex);
  const auto ready = [this] { return m_bSignalled; };
  if (timeoutMs == INFINITE) {
    m_signalled.wait(lock, ready);
  } else if (!m_signalled.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return FALSE;
  }
  // Still under the mutex, so no second waiter can take the same signal.
  if (!m_bManualReset) m_bSignalled = false;
  return TRUE;
}
