// The requests to end the process that come as signals reach the watch's function on a
// thread of its own, each one, and wait while a save is under way; a third one during a
// save ends the process at once. The previous handlers come back when the watch goes.
// Descriptors 0-2 that a parent left closed are on /dev/null before any file is opened.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/StandardDescriptors.h"
#include "platform/core/TerminationWatch.h"

namespace {

struct Heard {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> signals;
  std::vector<std::thread::id> threads;
};

TEST(TerminationWatch, EachSignalReachesTheFunctionOnAThreadOfItsOwn) {
  Heard heard;
  {
    const platform::CTerminationWatch watch([&](int signal) {
      std::lock_guard lock(heard.mutex);
      heard.signals.push_back(signal);
      heard.threads.push_back(std::this_thread::get_id());
      heard.changed.notify_all();
    });
    ASSERT_TRUE(watch.IsWatching());
    raise(SIGTERM);
    raise(SIGHUP);
    raise(SIGINT);
    std::unique_lock lock(heard.mutex);
    ASSERT_TRUE(heard.changed.wait_for(lock, std::chrono::seconds(5), [&] { return heard.signals.size() == 3; }));
  }
  EXPECT_EQ(heard.signals, (std::vector<int>{SIGTERM, SIGHUP, SIGINT}));
  for (const std::thread::id& id : heard.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(TerminationWatch, RequestsDuringASaveWaitForItsEnd) {
  Heard heard;
  const platform::CTerminationWatch watch([&](int signal) {
    std::lock_guard lock(heard.mutex);
    heard.signals.push_back(signal);
    heard.changed.notify_all();
  });
  ASSERT_TRUE(watch.IsWatching());
  {
    const platform::CSaveInProgress saving;
    raise(SIGTERM);
    raise(SIGHUP);
    std::unique_lock lock(heard.mutex);
    EXPECT_FALSE(heard.changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return !heard.signals.empty(); }))
        << "a request reached the program during the save";
  }
  std::unique_lock lock(heard.mutex);
  ASSERT_TRUE(heard.changed.wait_for(lock, std::chrono::seconds(5), [&] { return heard.signals.size() == 2; }));
  EXPECT_EQ(heard.signals, (std::vector<int>{SIGTERM, SIGHUP}));
}

// In a process of its own, started afresh: the watch has a thread, which a child forked
// from a process with threads may not start.
TEST(TerminationWatchDeathTest, AThirdRequestDuringASaveEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const platform::CTerminationWatch watch([](int) {});
        if (!watch.IsWatching()) _exit(1);
        const platform::CSaveInProgress saving;
        raise(SIGTERM);
        raise(SIGTERM);
        raise(SIGHUP);
        // Had the third waited like the others, the save would end as it does here.
        _exit(0);
      },
      ::testing::KilledBySignal(SIGHUP), "");
}

TEST(TerminationWatch, PutsThePreviousHandlersBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  {
    const platform::CTerminationWatch watch([](int) {});
  }
  struct sigaction after {};
  sigaction(SIGHUP, &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// In a child, whose descriptors the test may close: the exit status says what went wrong.
int InChild(void (*body)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool IsDevNull(int fd) {
  struct stat seen {};
  struct stat null {};
  return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && seen.st_rdev == null.st_rdev &&
         S_ISCHR(seen.st_mode);
}

TEST(StandardDescriptors, ClosedOnesAreOnDevNullAndTheNextFileGoesAbove) {
  EXPECT_EQ(InChild([] {
              close(0);
              close(2);
              platform::EnsureStandardDescriptors();
              if (!IsDevNull(0) || !IsDevNull(2)) _exit(1);
              if ((fcntl(0, F_GETFL) & O_ACCMODE) != O_RDONLY || (fcntl(2, F_GETFL) & O_ACCMODE) != O_WRONLY) _exit(2);
              if (open("/dev/zero", O_RDONLY) < 3) _exit(3);
            }),
            0);
  EXPECT_EQ(InChild([] {
              close(0);
              close(1);
              close(2);
              platform::EnsureStandardDescriptors();
              if (!IsDevNull(0) || !IsDevNull(1) || !IsDevNull(2)) _exit(1);
              if (open("/dev/zero", O_RDONLY) < 3) _exit(3);
            }),
            0);
}

}  // namespace
