/*
 * Checks a small count that is loaded from and saved to the Stage key of Setting.ini in the
 * current directory. Load and Save return TRUE even when there is no file or the write fails, so
 * the tests judge by the count held and the bytes on disk. SetCleared limits what the program can
 * set, while Load accepts whatever int the file gives. The last tests cover the single shared
 * instance and use of the count from two threads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>

#include "settings/Progress.h"
#include "tests/support/InTempFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// A record of its own for each test; the game's one lives behind Instance().
class CTestProgress : public CProgress {};

class ProgressTest : public CInTempFolderTest {
 protected:
  CTestProgress m_progress;
};

struct LoadCase {
  const char* name;
  const char* file;  // null: no file
  int cleared;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ProgressLoadTest : public ProgressTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ProgressLoadTest, ReadsTheCountAsAtoiWouldButDefinedBeyondTheRange) {
  const LoadCase& c = GetParam();
  if (c.file != nullptr) WriteBytes(Path(), c.file);
  m_progress.SetCleared(7);  // Load must replace it, also by 0
  EXPECT_TRUE(m_progress.Load());
  EXPECT_EQ(m_progress.GetCleared(), c.cleared);
}

// Parsing skips leading white space, takes one sign and stops at the first character that is no
// digit: "+7x" gives 7, "0x10" gives 0 and a lone "-" gives 0. Past the range of int the result
// sticks at the nearer limit, so 2147483648 gives INT_MAX, where atoi itself promises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLoadTest,
    ::testing::Values(LoadCase{"NoFile", nullptr, 0}, LoadCase{"NoSection", "[Other]\r\nStage=3\r\n", 0},
                      LoadCase{"NoKey", "[Param]\r\nLevel=3\r\n", 0}, LoadCase{"Plain", "[Param]\r\nStage=2\r\n", 2},
                      LoadCase{"Comment", "[Param]\r\nStage=2 ; note\r\n", 2},
                      LoadCase{"Letters", "[Param]\nStage=abc\n", 0}, LoadCase{"Negative", "[Param]\nStage=-1\n", -1},
                      LoadCase{"Large", "[Param]\nStage=25\n", 25}, LoadCase{"SignAndTail", "[Param]\nStage=+7x\n", 7},
                      LoadCase{"VerticalTab", "[Param]\nStage=\v5\n", 5}, LoadCase{"SignOnly", "[Param]\nStage=-\n", 0},
                      LoadCase{"Hex", "[Param]\nStage=0x10\n", 0},
                      LoadCase{"Max", "[Param]\nStage=2147483647\n", INT_MAX},
                      LoadCase{"JustAboveMax", "[Param]\nStage=2147483648\n", INT_MAX},
                      LoadCase{"FarAboveMax", "[Param]\nStage=99999999999999999999999999\n", INT_MAX},
                      LoadCase{"Min", "[Param]\nStage=-2147483648\n", INT_MIN},
                      LoadCase{"FarBelowMin", "[Param]\nStage=-99999999999999999999999999\n", INT_MIN},
                      LoadCase{"EditorsByteOrderMark", "\xEF\xBB\xBF[Param]\r\nStage=2\r\n", 2},
                      LoadCase{"Binary", "\x01\xFF[Param]\x00\n", 0}),
    [](const ::testing::TestParamInfo<LoadCase>& test) { return std::string(test.param.name); });

TEST_F(ProgressTest, SetClearedTakesZeroToNineOnly) {
  // The cases share one object and run in order, so after is the last accepted value. Bad input is
  // refused, not clamped: -1 leaves the earlier 9, and 100 leaves the 5 set just before it.
  const struct {
    int n;
    int after;
  } cases[] = {{0, 0}, {9, 9}, {10, 9}, {-1, 9}, {INT_MIN, 9}, {INT_MAX, 9}, {5, 5}, {100, 5}};
  for (const auto& c : cases) {
    m_progress.SetCleared(c.n);
    EXPECT_EQ(m_progress.GetCleared(), c.after) << "SetCleared(" << c.n << ")";
  }
}

TEST_F(ProgressTest, FirstSaveMakesTheFile) {
  EXPECT_TRUE(m_progress.Load());
  EXPECT_TRUE(m_progress.Save());
  EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=0\r\n");
}

TEST_F(ProgressTest, SaveKeepsTheCommentAndEverythingElse) {
  // This file has bare LF line ends, and a save keeps them, although a file it creates gets CR LF.
  WriteBytes(Path(), "; mine\n[Param]\nStage=2    ; \x8A\xAE\x90\xAC\nOther=1\n");  // 完成
  ASSERT_TRUE(m_progress.Load());
  m_progress.SetCleared(3);
  EXPECT_TRUE(m_progress.Save());
  const std::string saved = "; mine\n[Param]\nStage=3  ; \x8A\xAE\x90\xAC\nOther=1\n";
  EXPECT_EQ(ReadBytes(Path()), saved);
  // The first save narrows the four spaces before the comment to two; a second one must change
  // nothing more.
  EXPECT_TRUE(m_progress.Save());
  EXPECT_EQ(ReadBytes(Path()), saved);
}

// Load bypasses the 0 to 9 limit of SetCleared, so -1 is held and written back as it was. The
// oversized number was already brought down to INT_MAX on loading, and that is what the save
// writes.
TEST_F(ProgressTest, LoadedOutOfRangeCountsSaveAsRead) {
  WriteBytes(Path(), "[Param]\nStage=-1\n");
  ASSERT_TRUE(m_progress.Load());
  EXPECT_TRUE(m_progress.Save());
  EXPECT_EQ(ReadBytes(Path()), "[Param]\nStage=-1\n");
  WriteBytes(Path(), "[Param]\nStage=99999999999\n");
  ASSERT_TRUE(m_progress.Load());
  EXPECT_TRUE(m_progress.Save());
  EXPECT_EQ(ReadBytes(Path()), "[Param]\nStage=2147483647\n");
}

TEST_F(ProgressTest, FailedSaveIsQuietAndKeepsTheFile) {
  WriteBytes(Path(), "[Param]\nStage=1\n");
  ::chmod(Path().c_str(), 0444);
  // 4 is more than the stored 1, so the save has a real change to write. Its result is TRUE either
  // way; only the file's bytes show that nothing was written.
  m_progress.SetCleared(4);
  EXPECT_TRUE(m_progress.Save());
  EXPECT_EQ(ReadBytes(Path()), "[Param]\nStage=1\n");
}

TEST_F(ProgressTest, PathFollowsTheCurrentDirectory) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(m_progress.GetIniPath(), (std::string(cwd) + "/Setting.ini").c_str());

  // The same object now gives another path, so the directory is looked up on each call. At the
  // root the join must not double the slash.
  CCurrentFolder root("/");
  ASSERT_TRUE(root.Entered());
  EXPECT_EQ(m_progress.GetIniPath(), "/Setting.ini");
}

TEST_F(ProgressTest, DeepCurrentDirectoryStillFindsItsFile) {
  // 40 levels of 120 characters and a slash add 4840 characters. They are made and entered one at
  // a time by relative name, because the system refuses a single path of that length.
  const std::string part(120, 'p');
  for (int i = 0; i < 40; ++i) {  // past 260 and past PATH_MAX
    ASSERT_EQ(::mkdir(part.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(part.c_str()), 0);
  }
  WriteBytes("Setting.ini", "[Param]\nStage=3 ;deep\n");
  const CString path = m_progress.GetIniPath();
  EXPECT_GT(path.GetLength(), 4096);
  EXPECT_EQ(path.Right(12), "/Setting.ini");
  ASSERT_TRUE(m_progress.Load());
  EXPECT_EQ(m_progress.GetCleared(), 3);
  m_progress.SetCleared(4);
  // The absolute path is too long to open directly, yet the save must still reach this file and
  // keep its comment.
  m_progress.Save();
  EXPECT_EQ(ReadBytes("Setting.ini"), "[Param]\nStage=4  ;deep\n");
}

TEST_F(ProgressTest, VanishedCurrentDirectoryLoadsZeroAndWritesNothing) {
  ASSERT_EQ(::mkdir("gone", 0700), 0);
  CCurrentFolder gone("gone");
  ASSERT_TRUE(gone.Entered());
  // Removing the directory the process stands in leaves it without a path, so GetIniPath has
  // nothing to build on and returns empty.
  ASSERT_EQ(::rmdir(m_folder.File("gone").c_str()), 0);
  EXPECT_TRUE(m_progress.GetIniPath().IsEmpty());
  // Set to 2 first, so that the 0 from Load is a visible change.
  m_progress.SetCleared(2);
  EXPECT_TRUE(m_progress.Load());
  EXPECT_EQ(m_progress.GetCleared(), 0);
  EXPECT_TRUE(m_progress.Save());
  // An empty listing shows that Save did not fall back to the temporary folder above.
  EXPECT_EQ(m_folder.List(), std::vector<std::string>{});
}

TEST(Progress, InstanceIsOneRecord) {
  CProgress* first = CProgress::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CProgress::Instance(), first);
}

// The runner's worker raises the count while the dialog's timer reads it.
TEST(Progress, CountIsSharedBetweenThreads) {
  CTestProgress progress;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // The values cycle through 0 to 9, so a reader that sees anything else has caught a broken
    // read. Round 1999 comes last and leaves 9.
    for (int round = 0; round < 2000; ++round) progress.SetCleared(round % 10);
    done = true;
  });
  while (!done) {
    const int seen = progress.GetCleared();
    ASSERT_GE(seen, 0);
    ASSERT_LE(seen, 9);
  }
  // After the join the worker's last write is sure to be visible to the check below.
  worker.join();
  EXPECT_EQ(progress.GetCleared(), 1999 % 10);
}

}  // namespace
