/*
 * Posting looks the target thread's queue up in a shared registry, appends the message under that
 * queue's own mutex and wakes its waiters. The reading side goes through a thread-local pointer
 * instead and skips the registry once a queue is bound. The registry mutex and a queue's mutex are
 * never held together, so the two cannot deadlock. Posters hold a shared reference, which keeps a
 * queue valid even if its thread releases it in the middle of a post.
 */
#include "platform/core/MessageQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Sleep.h"

namespace {

// The waiting messages are those from head to the end of the vector, and pending holds their
// number. Both change only under the mutex.
struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable arrived;
  // A vector drained from the front: once it has grown, posting and draining allocate
  // nothing more.
  std::vector<MSG> messages;
  std::size_t head = 0;
  // Stays set until a WaitForThreadMessage returns, so a wake sent before the wait is not lost.
  bool woken = false;
  // Read without the mutex by the polling fast path.
  std::atomic<int> pending{0};
};

struct QueueRegistry {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry() {
  // Never destroyed: a detached worker may post while the process winds down.
  static QueueRegistry* registry = new QueueRegistry;
  return *registry;
}

// The calling thread's queue. A plain pointer, so reading it costs nothing and never
// allocates; the registry holds the queue alive until the thread lets it go.
thread_local ThreadQueue* tls_queue = nullptr;

// Threads not made by AfxBeginThread release their queue through this at exit.
struct LazyQueueRelease {
  DWORD id = 0;
  // The id is set only where OwnQueue had to bind a queue itself; a thread bound beforehand leaves
  // it 0 and must release its queue explicitly.
  ~LazyQueueRelease() {
    if (id != 0) platform::ReleaseThreadQueue(id);
  }
};
thread_local LazyQueueRelease tls_release;

std::atomic<platform::DispatchHook> g_dispatchHook{nullptr};

// Thread messages carry a null window, so a filter on a window skips them. The number range
// applies to WM_QUIT too: with 0x400 to 0x7FF it stays queued.
bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd != nullptr && msg.hwnd != hwnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId) {
  QueueRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  const auto it = registry.queues.find(threadId);
  return it != registry.queues.end() ? it->second : nullptr;
}

ThreadQueue* OwnQueue() {
  if (tls_queue == nullptr) {
    const DWORD id = GetCurrentThreadId();
    platform::CreateThreadQueue(id);
    platform::BindThreadQueue(id);
    tls_release.id = id;
  }
  return tls_queue;
}

// Takes the first matching message; the caller holds the queue's mutex.
bool TakeLocked(ThreadQueue& queue, LPMSG out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  for (std::size_t i = queue.head; i < queue.messages.size(); ++i) {
    if (!Matches(queue.messages[i], hwnd, filterMin, filterMax)) continue;
    if (out != nullptr) *out = queue.messages[i];
    if (remove) {
      // Taking the front message only moves head, so nothing is shifted. One from the middle is
      // erased, which keeps the order of the rest.
      if (i == queue.head) {
        ++queue.head;
      } else {
        queue.messages.erase(queue.messages.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if (queue.head == queue.messages.size()) {
        // Clearing keeps the vector's capacity for later posts.
        queue.messages.clear();
        queue.head = 0;
      }
      queue.pending.fetch_sub(1, std::memory_order_release);
    }
    return true;
  }
  return false;
}

}  // namespace

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  ThreadQueue* queue = tls_queue;
  // An empty queue is answered without locking. A post that is not counted yet is simply found by
  // the next poll.
  if (queue == nullptr || queue->pending.load(std::memory_order_acquire) == 0) return FALSE;
  std::lock_guard<std::mutex> lock(queue->mutex);
  return TakeLocked(*queue, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  ThreadQueue* queue = OwnQueue();
  MSG taken;
  std::unique_lock<std::mutex> lock(queue->mutex);
  // The predicate itself removes the message, so test and removal happen under one lock. Messages
  // that do not match stay queued and the wait goes on; WakeThread does not end it either.
  queue->arrived.wait(lock, [&] { return TakeLocked(*queue, &taken, hwnd, filterMin, filterMax, true); });
  if (msg != nullptr) *msg = taken;
  return taken.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  return platform::PostMessageToThread(threadId, msg);
}

void PostQuitMessage(int exitCode) {
  // Without a queue the post below would find no target and the quit message would be lost.
  OwnQueue();
  PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  // Loaded once, so the pointer tested is the one called.
  const platform::DispatchHook hook = g_dispatchHook.load(std::memory_order_acquire);
  return hook != nullptr ? hook(msg) : 0;
}

namespace platform {

void SetDispatchHook(DispatchHook hook) { g_dispatchHook.store(hook, std::memory_order_release); }

void EnsureThreadQueue() { OwnQueue(); }

BOOL PostMessageToThread(DWORD threadId, const MSG& msg) {
  const std::shared_ptr<ThreadQueue> queue = FindQueue(threadId);
  if (queue == nullptr) return FALSE;
  MSG stamped = msg;
  if (stamped.time == 0) stamped.time = GetTickCount();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->messages.push_back(stamped);
    queue->pending.fetch_add(1, std::memory_order_release);
  }
  // All waiters are woken, and each checks its own condition again under the mutex.
  queue->arrived.notify_all();
  return TRUE;
}

BOOL WaitForThreadMessage(DWORD milliseconds) {
  ThreadQueue* queue = OwnQueue();
  std::unique_lock<std::mutex> lock(queue->mutex);
  // Any message counts here, whatever its window or number, and it stays queued for the caller to
  // fetch.
  const auto ready = [&] { return queue->woken || queue->head < queue->messages.size(); };
  bool result;
  if (milliseconds == INFINITE) {
    queue->arrived.wait(lock, ready);
    result = true;
  } else {
    result = queue->arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
  }
  // Cleared even when a message or the time-out ended the wait, so a wake never carries over to a
  // later one.
  queue->woken = false;
  return result ? TRUE : FALSE;
}

BOOL WakeThread(DWORD threadId) {
  const std::shared_ptr<ThreadQueue> queue = FindQueue(threadId);
  if (queue == nullptr) return FALSE;
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->woken = true;
  }
  queue->arrived.notify_all();
  return TRUE;
}

int GetQueuedMessageCount() {
  ThreadQueue* queue = tls_queue;
  return queue != nullptr ? queue->pending.load(std::memory_order_acquire) : 0;
}

void CreateThreadQueue(DWORD threadId) {
  QueueRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto& slot = registry.queues[threadId];
  // An existing queue is kept, together with what was already posted to it.
  if (slot == nullptr) slot = std::make_shared<ThreadQueue>();
}

void BindThreadQueue(DWORD threadId) {
  // The registry keeps the queue alive until ReleaseThreadQueue on this same thread.
  const std::shared_ptr<ThreadQueue> queue = FindQueue(threadId);
  // The queue must have been created first; for an unknown id the pointer becomes null.
  tls_queue = queue.get();
}

void ReleaseThreadQueue(DWORD threadId) {
  // Declared outside the lock, so the queue and its messages are freed after the registry mutex is
  // released.
  std::shared_ptr<ThreadQueue> doomed;
  {
    QueueRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.queues.find(threadId);
    if (it == registry.queues.end()) return;
    doomed = std::move(it->second);
    registry.queues.erase(it);
  }
  // The plain pointer does not keep the queue alive, so the owning thread must drop it here.
  if (tls_queue == doomed.get()) tls_queue = nullptr;
  // Messages still queued die with the queue, as they do when a thread ends.
}

}  // namespace platform
