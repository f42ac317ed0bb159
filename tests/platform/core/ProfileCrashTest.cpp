#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// A writer killed at any moment leaves the old file or the new one, never a torn one; the
// temporary file it may leave is swept by the next write.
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
    ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", (i % 2 ? kShort : kLong).c_str(),
                                           folder.File("timing.ini").c_str()));
  }
  ::unlink(folder.File("timing.ini").c_str());
  const auto perWrite =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / kTimedWrites;

  std::mt19937 random(1218);
  std::uniform_int_distribution<long> delay(0, 4 * perWrite.count() + 20);
  int seenOld = 0;
  int seenNew = 0;
  int leftBehind = 0;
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
    // The one killed now may have left its temporary file; every earlier one's is gone.
    const std::size_t entries = folder.List().size();
    ASSERT_LE(entries, 2u) << "round " << round << ": leftovers of earlier writers are still there";
    leftBehind += entries == 2 ? 1 : 0;
  }
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", kShort.c_str(), path.c_str()));
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
  // Both outcomes must have happened, or the kills never hit a write in progress.
  EXPECT_GT(seenOld, 0);
  EXPECT_GT(seenNew, 0);
  RecordProperty("old", seenOld);
  RecordProperty("new", seenNew);
  RecordProperty("leftBehind", leftBehind);
}

// A process that has ended, for names of writers that are gone.
pid_t GoneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Only a writer's own leftovers go: the exact names it gives its temporary files, of a
// writer that is gone (or of one so old that its process number is someone else's now).
TEST(ProfileCrash, SweepRemovesLeftoversOfGoneWritersAndNothingElse) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  const std::string gone = std::to_string(GoneProcess());
  const std::string alive = std::to_string(::getpid());
  const std::string leftover = ".Setting.ini." + gone + ".3.0.1a2b3c.tmp";
  struct Entry {
    std::string name;
    bool swept;
    enum { File, Old, Folder, Link, Foreign } kind = File;
  };
  const Entry entries[] = {
      {leftover, true},
      {".Setting.ini." + gone + ".0.15.0.tmp", true},
      {".Setting.ini." + alive + ".4294967295.0.fffff.tmp", true, Entry::Old},
      {".Setting.ini." + alive + ".7.0.abc.tmp", false},  // a live writer's, fresh
      {leftover + "~", false},
      {leftover.substr(1), false},
      {".setting.ini." + gone + ".3.0.1a2b3c.tmp", false},
      {".Other.ini." + gone + ".3.0.1a2b3c.tmp", false},
      {".Setting.ini." + gone + ".3.0.1A2B3C.tmp", false},
      {".Setting.ini." + gone + ".3.0.1a2b3c4.tmp", false},
      {".Setting.ini." + gone + ".3.0.01a.tmp", false},
      {".Setting.ini." + gone + ".3.16.1a.tmp", false},
      {".Setting.ini." + gone + ".03.0.1a.tmp", false},
      {".Setting.ini." + gone + ".3.1a.tmp", false},
      {".Setting.ini.0.3.0.1a.tmp", false},  // process 0 would mean the whole group
      {".Setting.ini.-" + gone + ".3.0.1a.tmp", false},
      {".Setting.ini.99999999999.3.0.1a.tmp", false},
      {".Setting.ini. " + gone + ".3.0.1a.tmp", false},
      {".Setting.ini." + gone + ".3.0.1a.tmp.tmp", false},
      {"Setting.ini.bak", false},
      {"notes.txt", false},
      {".Setting.ini." + gone + ".5.0.1a.tmp", false, Entry::Folder},
      {".Setting.ini." + gone + ".6.0.1a.tmp", false, Entry::Link},
      {".Setting.ini." + gone + ".8.0.1a.tmp", false, Entry::Foreign},  // another user's
  };
  WriteBytes(path, "[Param]\r\nStage=0\r\n");
  std::vector<std::string> kept = {"Setting.ini"};
  for (const Entry& e : entries) {
    const std::string file = folder.File(e.name);
    if (e.kind == Entry::Folder) {
      ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);
    } else if (e.kind == Entry::Link) {
      ASSERT_EQ(::symlink("notes.txt", file.c_str()), 0);
    } else {
      WriteBytes(file, "[Param]\r\nStage=");
    }
    if (e.kind == Entry::Old) {
      const timespec longAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
    }
    if (e.kind == Entry::Foreign && ::chown(file.c_str(), ::geteuid() + 1, ::getegid()) != 0) {
      ::unlink(file.c_str());  // only root can make a file another user's
      continue;
    }
    if (!e.swept) kept.push_back(e.name);
  }
  std::sort(kept.begin(), kept.end());

  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "1", path.c_str()));
  EXPECT_EQ(folder.List(), kept);
  EXPECT_EQ(ReadBytes(path), "[Param]\r\nStage=1\r\n");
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
