#pragma once
// CTerminationWatch: hears the requests to end the process that come as signals (SIGTERM,
// SIGINT, SIGHUP: a shutdown, Ctrl+C, the terminal closing) and hands each to a function on
// a thread of its own, where any ordinary code may run. The signal handler itself only
// writes the signal number into a pipe, so nothing unsafe runs inside it, and a request is
// heard at any moment, also while the program's own threads are busy or stuck.
//
// A save is never cut short by them (CSaveInProgress): a request that comes while one is
// under way waits until it is done, and only a third request of the watch's life that
// comes during a save ends the process at once, from the handler itself, however stuck
// the save is.
//
// One at a time per process. The destructor puts the previous handlers back and stops the
// thread. Windows has no such signals for a windowed program (a logoff comes as a window
// message), nor has a browser page, so there the watch hears nothing (TerminationWatchNone.cpp).

#include <functional>
#include <thread>

namespace platform {

class CTerminationWatch {
 public:
  explicit CTerminationWatch(std::function<void(int signal)> onRequest);
  ~CTerminationWatch();
  CTerminationWatch(const CTerminationWatch&) = delete;
  CTerminationWatch& operator=(const CTerminationWatch&) = delete;

  // FALSE when the signals could not be taken over (no pipe, no thread).
  bool IsWatching() const { return m_bWatching; }

 private:
  void Listen();

  std::function<void(int)> m_onRequest;
  int m_nReadFd = -1;
  int m_nWriteFd = -1;
  bool m_bWatching = false;
  std::thread m_thread;
};

// Marks a save under way for as long as it lives, waiting for a lock included; any thread
// may hold one, and several at once.
class CSaveInProgress {
 public:
  CSaveInProgress();
  ~CSaveInProgress();
  CSaveInProgress(const CSaveInProgress&) = delete;
  CSaveInProgress& operator=(const CSaveInProgress&) = delete;
};

// Ends the process as the signal's default action would, so a parent sees how it ended (a
// shell running the program in a loop stops on Ctrl+C). Never returns.
[[noreturn]] void DieOfSignal(int signal);

}  // namespace platform
