#pragma once
// What a thread object and its handles share: the std::thread itself and how it ended.
// Platform-internal; the game sees only CWinThread and CThreadHandle.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Types.h"

namespace platform {

struct ThreadState {
  ThreadState() = default;
  ThreadState(const ThreadState&) = delete;
  ThreadState& operator=(const ThreadState&) = delete;
  // The last reference: join a finished thread, or detach when that reference is dropped
  // by the thread itself on its way out.
  ~ThreadState() {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();
    } else {
      thread.join();
    }
  }

  std::mutex mutex;
  std::condition_variable ended;
  std::thread thread;  // written under mutex by the creator, joined under mutex by a waiter
  bool started = false;
  bool finished = false;
  DWORD exitCode = 259;  // STILL_ACTIVE
  DWORD id = 0;
};

}  // namespace platform
