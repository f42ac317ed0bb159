/*
 * Maps numeric window handles to sinks in one process-wide table guarded by a single mutex.
 * InvalidateRect keeps that mutex locked during the sink's callback, so UnregisterWindow waits for
 * a running callback to finish. A sink must not call these functions from OnInvalidate, because
 * std::mutex is not recursive.
 */
#include "platform/core/WindowRegistry.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, platform::IWindowSink*> windows;
  std::uintptr_t next = 0x10000;  // never reused, so a stale handle never names a new window
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

}  // namespace

namespace platform {

HWND RegisterWindow(IWindowSink* sink) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Stepping before use makes the first handle 0x10004, the second 0x10008.
  r.next += 4;
  r.windows.emplace(r.next, sink);
  return reinterpret_cast<HWND>(r.next);
}

void UnregisterWindow(HWND hwnd) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.windows.erase(Key(hwnd));
}

}  // namespace platform

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const auto it = r.windows.find(Key(hwnd));
  if (it == r.windows.end()) return FALSE;
  it->second->OnInvalidate(rect, erase);
  return TRUE;
}
