#include "platform/core/ThreadId.h"

#include <atomic>

namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD tls_threadId = 0;

}  // namespace

DWORD GetCurrentThreadId() {
  if (tls_threadId == 0) tls_threadId = platform::NewThreadId();
  return tls_threadId;
}

namespace platform {

DWORD NewThreadId() {
  DWORD id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  // Zero means "no thread" everywhere; skip it if the counter ever wraps.
  if (id == 0) id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  return id;
}

void AdoptThreadId(DWORD id) { tls_threadId = id; }

}  // namespace platform
