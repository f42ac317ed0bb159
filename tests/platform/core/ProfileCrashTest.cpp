#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Profile.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kHead = "; kept\r\n[Param]\r\nStage=";
const std::string kTail = "\r\n[Other]\r\nKey=value\r\n";
const std::string kShort = "1";
const std::string kLong(300, '2');  // so that a torn write could never pass for either file

void RemoveStrayTemporaries(const CTempFolder& folder) {
  for (const std::string& name : folder.List()) {
    if (name != "Setting.ini") ::unlink(folder.File(name).c_str());
  }
}

// A writer killed at any moment leaves the old file or the new one, never a torn one.
TEST(ProfileCrash, KilledWriterLeavesTheOldOrTheNewFile) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  const std::string oldFile = kHead + kShort + kTail;
  const std::string newFile = kHead + kLong + kTail;
  WriteBytes(path, oldFile);

  // Kills land anywhere within a few writes' time after the child starts writing, so many
  // of them hit a write halfway; how long a write takes depends on the disk and the build.
  const auto started = std::chrono::steady_clock::now();
  constexpr int kTimedWrites = 20;
  for (int i = 0; i < kTimedWrites; ++i) {
    ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", (i % 2 ? kShort : kLong).c_str(), folder.File("timing.ini").c_str()));
  }
  ::unlink(folder.File("timing.ini").c_str());
  const auto perWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / kTimedWrites;

  std::mt19937 random(1218);
  std::uniform_int_distribution<long> delay(0, 4 * perWrite.count() + 20);
  int seenOld = 0;
  int seenNew = 0;
  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      [[maybe_unused]] const ssize_t sent = ::write(ready[1], "r", 1);
      for (;;) {
        WritePrivateProfileStringA("Param", "Stage", kLong.c_str(), path.c_str());
        WritePrivateProfileStringA("Param", "Stage", kShort.c_str(), path.c_str());
      }
    }
    char go = 0;
    const ssize_t got = ::read(ready[0], &go, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(got, 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string now = ReadBytes(path);
    if (now == oldFile) {
      ++seenOld;
    } else if (now == newFile) {
      ++seenNew;
    } else {
      FAIL() << "round " << round << ": torn file of " << now.size() << " bytes";
    }
    RemoveStrayTemporaries(folder);
  }
  // Both outcomes must have happened, or the kills never hit a write in progress.
  EXPECT_GT(seenOld, 0);
  EXPECT_GT(seenNew, 0);
  RecordProperty("old", seenOld);
  RecordProperty("new", seenNew);
}

// A disk that fills up halfway through the write: the old file stays, nothing is left over.
TEST(ProfileCrash, FullDiskLeavesTheOldFile) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  const std::string oldFile = kHead + kShort + kTail;
  WriteBytes(path, oldFile);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file size limit stands in for the full disk: writes past it fail as ENOSPC would.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const BOOL written = WritePrivateProfileStringA("Param", "Stage", kLong.c_str(), path.c_str());
    ::_exit(written ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(ReadBytes(path), oldFile);
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
}

}  // namespace
