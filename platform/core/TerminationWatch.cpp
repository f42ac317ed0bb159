#include "platform/core/TerminationWatch.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
// The request that ends the process at once when it comes during a save: the first ended
// the program's loop, the second waits for the save with it.
constexpr int kRequestThatCannotWait = 3;

// The one watch's pipe, for the handler; -1 when no watch is up.
std::atomic<int> g_nWriteFd{-1};
struct sigaction g_previous[kSignals.size()];
// What the handler looks at besides: the requests of this watch so far, and the saves
// under way (changed under SaveState's mutex, so that the listener can wait for none).
std::atomic<int> g_nRequests{0};
std::atomic<int> g_nSaves{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads these");

struct CSaveState {
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;  // the watch is going: no request waits any longer
};

CSaveState& SaveState() {
  static CSaveState s_state;
  return s_state;
}

extern "C" void OnTerminationSignal(int signal) {
  const int saved = errno;
  const int heard = g_nRequests.fetch_add(1, std::memory_order_relaxed) + 1;
  // Nothing in DieOfSignal is more than a system call, so it may run here.
  if (heard >= kRequestThatCannotWait && g_nSaves.load(std::memory_order_relaxed) > 0) DieOfSignal(signal);
  const int fd = g_nWriteFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The pipe holds thousands of requests; when it is full, enough of them are waiting.
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

CTerminationWatch::CTerminationWatch(std::function<void(int)> onRequest) : m_onRequest(std::move(onRequest)) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  m_nReadFd = fds[0];
  m_nWriteFd = fds[1];
  // The handler must never block, whatever the reader does.
  fcntl(m_nWriteFd, F_SETFL, fcntl(m_nWriteFd, F_GETFL) | O_NONBLOCK);
  // The listener starts with the signals blocked, so they go to the program's other threads:
  // one taken by the listener would interrupt the very read that waits for it (and a thread
  // sanitizer holds a signal back until the thread it landed on leaves such a call, which
  // the listener never does).
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : kSignals) sigaddset(&blocked, signal);
  sigset_t previousMask;
  pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
  try {
    m_thread = std::thread([this] { Listen(); });
  } catch (const std::system_error&) {
  }
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  if (!m_thread.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(SaveState().mutex);
    SaveState().stopping = false;
  }
  g_nRequests.store(0, std::memory_order_relaxed);
  g_nWriteFd.store(m_nWriteFd, std::memory_order_relaxed);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes of other threads go on by themselves.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  m_bWatching = true;
}

CTerminationWatch::~CTerminationWatch() {
  if (m_bWatching) {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_nWriteFd.store(-1, std::memory_order_relaxed);
  }
  if (m_thread.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(SaveState().mutex);
      SaveState().stopping = true;
    }
    SaveState().changed.notify_all();
    // A zero byte tells the listener to stop; no signal has number zero.
    const unsigned char stop = 0;
    while (write(m_nWriteFd, &stop, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
  }
  if (m_nReadFd >= 0) close(m_nReadFd);
  if (m_nWriteFd >= 0) close(m_nWriteFd);
}

void CTerminationWatch::Listen() {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = read(m_nReadFd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == 0) return;
    {
      std::unique_lock<std::mutex> lock(SaveState().mutex);
      SaveState().changed.wait(lock, [] { return g_nSaves.load() == 0 || SaveState().stopping; });
      if (SaveState().stopping) return;
    }
    m_onRequest(byte);
  }
}

CSaveInProgress::CSaveInProgress() {
  const std::lock_guard<std::mutex> lock(SaveState().mutex);
  g_nSaves.fetch_add(1);
}

CSaveInProgress::~CSaveInProgress() {
  {
    const std::lock_guard<std::mutex> lock(SaveState().mutex);
    g_nSaves.fetch_sub(1);
  }
  SaveState().changed.notify_all();
}

void DieOfSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Only a signal whose default is not to end the process gets here.
  _exit(128 + signal);
}

}  // namespace platform
