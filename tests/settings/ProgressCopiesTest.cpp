#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Profile.h"
#include "platform/core/ProfileLock.h"
#include "platform/core/TerminationWatch.h"
#include "settings/Progress.h"
#include "tests/support/InTempFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

class CTestProgress : public CProgress {};

class ProgressCopiesTest : public CInTempFolderTest {
 protected:
  ~ProgressCopiesTest() override {
    for (int end : m_pipe) {
      if (end >= 0) ::close(end);
    }
  }

  // Another copy of the game: a child process that runs body and ends there. m_pipe links
  // the two. The child's id, or -1 when it could not start.
  pid_t StartOtherCopy(const std::function<void()>& body) {
    if (::pipe(m_pipe) != 0) {
      ADD_FAILURE() << "no pipe to the other copy";
      return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      body();
      ::_exit(0);
    }
    return child;
  }

  int m_pipe[2] = {-1, -1};
};

struct SaveCase {
  const char* name;
  const char* stored;  // the key line another copy left, or null for no file
  int cleared;         // this copy's count
  const char* saved;   // the key line after this copy's save
};
inline void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class ProgressSaveTest : public ProgressCopiesTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ProgressSaveTest, NeverStoresLessThanTheFileHolds) {
  const SaveCase& c = GetParam();
  if (c.stored != nullptr) WriteBytes(Path(), "[Param]\r\n"s + c.stored + "\r\n");
  CTestProgress progress;
  progress.SetCleared(c.cleared);
  EXPECT_TRUE(progress.Save());
  EXPECT_EQ(ReadBytes(Path()), "[Param]\r\n"s + c.saved + "\r\n");
  EXPECT_EQ(progress.GetCleared(), c.cleared);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressSaveTest,
                         ::testing::Values(SaveCase{"NoFile", nullptr, 0, "Stage=0"},
                                           SaveCase{"OtherCopyClearedMore", "Stage=1", 0, "Stage=1"},
                                           SaveCase{"ThisCopyClearedMore", "Stage=1", 3, "Stage=3"},
                                           SaveCase{"OtherCopysCountKeepsTheComment", "Stage=4 ; mine", 2,
                                                    "Stage=4  ; mine"},
                                           SaveCase{"LargeStoredCount", "Stage=25", 4, "Stage=25"},
                                           SaveCase{"NegativeStoredCount", "Stage=-1", 0, "Stage=0"},
                                           SaveCase{"StoredTextIsNoCount", "Stage=abc", 2, "Stage=2"},
                                           SaveCase{"EmptyValue", "Stage=", 1, "Stage=1"}),
                         [](const ::testing::TestParamInfo<SaveCase>& test) { return std::string(test.param.name); });

// This copy holds the file as if halfway through its own save; the other copy, given the
// go, must not get its save in until this one lets go, and must then keep the larger
// count this one wrote. hasSaved and waitSaved watch the other copy.
void ExpectTheOtherSaveWaits(const std::string& path, const std::function<void()>& go,
                             const std::function<bool()>& hasSaved, const std::function<void()>& waitSaved) {
  {
    const CProfileLock lock(path.c_str());
    ASSERT_TRUE(lock.IsHeld());
    go();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(hasSaved()) << "the other copy saved while this one held the file";
    ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3", path.c_str()));
  }
  waitSaved();
  EXPECT_EQ(ReadBytes(path), "[Param]\r\nStage=3\r\n");
}

TEST_F(ProgressCopiesTest, SaveOfAnotherProcessWaitsAndKeepsTheLargerCount) {
  WriteBytes(Path(), "[Param]\r\nStage=0\r\n");
  // The other copy starts before this one takes the file: a child must not inherit a held lock.
  const pid_t child = StartOtherCopy([this] {
    char ch = 0;
    if (::read(m_pipe[0], &ch, 1) != 1) ::_exit(2);
    CTestProgress other;
    other.SetCleared(1);
    other.Save();
  });
  ASSERT_GE(child, 0);
  int status = 0;
  bool reaped = false;
  ExpectTheOtherSaveWaits(
      Path(), [&] { ASSERT_EQ(::write(m_pipe[1], "g", 1), 1); },
      [&] {
        reaped = ::waitpid(child, &status, WNOHANG) == child;
        return reaped;
      },
      [&] {
        if (!reaped) {
          ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
      });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProgressCopiesTest, SaveOfAnotherThreadWaitsAndKeepsTheLargerCount) {
  WriteBytes(Path(), "[Param]\r\nStage=0\r\n");
  std::atomic<bool> saved{false};
  std::thread other;
  ExpectTheOtherSaveWaits(
      Path(),
      [&] {
        other = std::thread([&saved] {
          CTestProgress progress;
          progress.SetCleared(1);
          progress.Save();
          saved = true;
        });
      },
      [&] { return saved.load(); }, [&] { other.join(); });
  if (other.joinable()) other.join();
}

// Another copy that holds the file and never lets go (stopped, hung), for the length of
// the fixture.
class HeldFileTest : public ProgressCopiesTest {
 protected:
  void SetUp() override {
    WriteBytes(Path(), "[Param]\r\nStage=0\r\n");
    m_holder = StartOtherCopy([this] {
      const CProfileLock lock(Path().c_str());
      if (::write(m_pipe[1], lock.IsHeld() ? "h" : "n", 1) != 1) ::_exit(2);
      for (;;) ::pause();
    });
    ASSERT_GE(m_holder, 0);
    char held = 0;
    ASSERT_EQ(::read(m_pipe[0], &held, 1), 1);
    ASSERT_EQ(held, 'h');
  }
  void TearDown() override {
    if (m_holder <= 0) return;
    ::kill(m_holder, SIGKILL);
    ::waitpid(m_holder, nullptr, 0);
  }

  pid_t m_holder = -1;
};

// Such a copy delays a save by a second, and never keeps it from happening.
TEST_F(HeldFileTest, SaveWaitsASecondAndSavesAnyway) {
  CTestProgress progress;
  progress.SetCleared(2);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(progress.Save());
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=2\r\n");
}

// Requests to end the process that come while the save waits for the file wait for the
// save: each reaches the program only once the count is written.
TEST_F(HeldFileTest, RequestsToEndDuringTheWaitLetTheSaveFinish) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> filesAtRequests;
  const platform::CTerminationWatch watch([&](int) {
    const std::string file = ReadBytes(Path());
    const std::lock_guard<std::mutex> lock(mutex);
    filesAtRequests.push_back(file);
    changed.notify_all();
  });
  ASSERT_TRUE(watch.IsWatching());
  // Well inside the second the save waits.
  std::thread requests([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::raise(SIGTERM);
    ::raise(SIGTERM);
  });
  CTestProgress progress;
  progress.SetCleared(2);
  EXPECT_TRUE(progress.Save());
  requests.join();
  std::unique_lock<std::mutex> lock(mutex);
  ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return filesAtRequests.size() == 2; }));
  for (const std::string& file : filesAtRequests) EXPECT_EQ(file, "[Param]\r\nStage=2\r\n");
}

}  // namespace
