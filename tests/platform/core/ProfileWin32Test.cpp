// The settings store on Windows: the same promises as on Linux, with the system's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/CurrentDirectory.h"
#include "platform/core/Profile.h"
#include "tests/platform/core/FileSystemWin32.h"
#include "tests/support/TempFolder.h"

namespace {

// Goes through the API under test, so each check sees what a caller would. No test stores
// "<default>", so getting it back means no value was read.
std::string Read(const std::string& file, const char* fallback = "<default>") {
  char buffer[256];
  GetPrivateProfileStringA("Param", "Stage", fallback, buffer, sizeof buffer, file.c_str());
  return buffer;
}

TEST(ProfileWin32, WriteChangesOnlyTheValueAndLeavesNothingBeside) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string file = folder.File("Setting.ini");
  // The indent, the lower-case key, the blank line and the lone LF after [Other] must all survive.
  // The key is written below as "Stage", so it has to match without regard to case.
  WriteBytes(file, "; my progress\r\n[Param]\r\n  stage = 0\r\n\r\n[Other]\nkey=value\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3  ; cleared", file.c_str()));
  EXPECT_EQ(ReadBytes(file), "; my progress\r\n[Param]\r\n  stage = 3  ; cleared\r\n\r\n[Other]\nkey=value\r\n");
  // The semicolon inside the value does not start a comment: the whole text comes back.
  EXPECT_EQ(Read(file), "3  ; cleared");
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
}

TEST(ProfileWin32, NewFileGetsCrLfAndBackslashesWork) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  std::string file = folder.Path() + "\\Setting.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("Param", "Stage", "2", file.c_str()));
  EXPECT_EQ(ReadBytes(folder.File("Setting.ini")), "[Param]\r\nStage=2\r\n");
  // The game builds "<folder>/Setting.ini" also when the folder is a root such as "C:\".
  EXPECT_EQ(Read(folder.Path() + "\\/Setting.ini"), "2");
}

// Every refusal is quiet and leaves the file exactly as it was.
struct Refusal {
  // Also picks the behaviour: the test compares it with "LockedByAnotherProgram" to decide which
  // file to lock, so renaming that case here alone would leave its file unlocked.
  const char* name;
  // Runs once the file has its first content and before the refused write.
  void (*prepare)(const std::string& file);
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
inline void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ProfileWin32Refusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ProfileWin32Refusal, WriteFailsAndKeepsTheFile) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string file = folder.File("Setting.ini");
  const std::string before = "[Param]\r\nStage=1\r\n";
  WriteBytes(file, before);
  GetParam().prepare(file);
  {
    // Held the whole time, as an editor or a backup program would hold it.
    const CForeignLock lock(std::string(GetParam().name) == "LockedByAnotherProgram" ? file : folder.File("none"));
    EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "4", file.c_str()));
  }
  // By now the lock's scope has ended, so the file can be read again. The attribute is cleared
  // because Windows refuses to delete a read-only file, which would hinder removing the folder.
  SetReadOnly(file, false);
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWin32Refusal,
                         ::testing::Values(Refusal{"ReadOnlyFile",
                                                   [](const std::string& f) { ASSERT_TRUE(SetReadOnly(f, true)); }},
                                           Refusal{"LockedByAnotherProgram", [](const std::string&) {}}),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

TEST(ProfileWin32, LockedFileReadsAsTheDefault) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string file = folder.File("Setting.ini");
  WriteBytes(file, "[Param]\r\nStage=2\r\n");
  const CForeignLock lock(file);
  // Without the lock the read would give "2", so a lock that failed to take hold must stop the
  // test here.
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_EQ(Read(file), "<default>");
}

TEST(ProfileWin32, FolderNamedLikeTheFileIsNeitherReadNorReplaced) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string file = folder.File("Setting.ini");
  ASSERT_TRUE(std::filesystem::create_directory(file));
  // Content inside the folder shows that the refused write did not remove and recreate it.
  WriteBytes(file + "/inside.txt", "kept");
  EXPECT_EQ(Read(file), "<default>");
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "1", file.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(ReadBytes(file + "/inside.txt"), "kept");
}

TEST(ProfileWin32, PathsLongerThanMaxPathWork) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string deep = MakeDeepFolders(folder.Path(), std::string(100, 'd'), 4);
  ASSERT_FALSE(deep.empty());
  const std::string file = deep + "/Setting.ini";
  // Guards the premise: 260 is MAX_PATH, and a shorter path would pass without testing anything
  // about length.
  ASSERT_GT(file.size(), 260u);
  EXPECT_TRUE(WritePrivateProfileStringA("Param", "Stage", "4", file.c_str()));
  EXPECT_EQ(ReadAnyFile(file), "[Param]\r\nStage=4\r\n");
  EXPECT_EQ(Read(file), "4");
}

TEST(ProfileWin32, FolderNamesOutsideTheCodePageSurvive) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  // "進捗 ☃", UTF-8: no single ANSI code page spells both.
  const std::string name = "\xE9\x80\xB2\xE6\x8D\x97 \xE2\x98\x83";
  // u8path is needed because on Windows a path made from a narrow string is read in the ANSI code
  // page, not as UTF-8.
  const std::filesystem::path place = std::filesystem::u8path(folder.Path() + "/" + name);
  ASSERT_TRUE(std::filesystem::create_directory(place));
  const CCurrentFolderW inside(folder.Path() + "/" + name);
  ASSERT_TRUE(inside.Entered());
  // With no buffer the call returns the size needed, terminator included; on success it returns
  // the length without it. For a path of 30 bytes that is 31 here, 31 again for a buffer of 30,
  // then 30 for one of 31.
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  ASSERT_GT(needed, 0u);
  std::string current(needed, '\0');
  EXPECT_EQ(GetCurrentDirectoryA(needed - 1, current.data()), needed);  // one byte short
  ASSERT_EQ(GetCurrentDirectoryA(needed, current.data()), needed - 1);
  // Drops the terminator, which would otherwise sit in the middle of the file name built below.
  current.resize(needed - 1);
  // The last 10 bytes must be the UTF-8 name itself, so no character was replaced on the way
  // through the narrow call.
  EXPECT_EQ(current.substr(current.size() - name.size()), name);
  const std::string file = current + "/Setting.ini";
  EXPECT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3", file.c_str()));
  EXPECT_EQ(Read(file), "3");
  // Looks through the path made by u8path, so a file saved under a garbled folder name would not
  // count.
  EXPECT_TRUE(std::filesystem::exists(place / "Setting.ini"));
}

// A save killed halfway leaves its temporary file; the next save takes away such leftovers
// of writers that are gone (or so old that their process number may be someone else's by
// now), and nothing else.
TEST(ProfileWin32, SaveSweepsLeftoversOfEndedWritersAndNothingElse) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string file = folder.File("Setting.ini");
  const unsigned long ended = EndedProcessNumber();
  ASSERT_NE(ended, 0u);
  const std::string gone = std::to_string(ended);
  // This process is surely running, so its number stands for a live writer.
  const std::string alive = std::to_string(CurrentProcessNumber());
  const std::string leftover = ".Setting.ini." + gone + ".3.0.1a2b3c.tmp";
  struct Entry {
    std::string name;
    bool swept;
    enum { File, Old, Folder } kind = File;
  };
  // The swept names share one form: dot, file name, process number, a decimal counter, a number up
  // to 15, up to six hex digits, ".tmp". Most of the kept ones break it in one place: 16 instead
  // of 15, seven hex digits, a leading zero as in "03" or "01a", process number 0 or one beyond 32
  // bits. The last one has the right form but is a folder.
  const Entry entries[] = {
      {leftover, true},
      {".Setting.ini." + gone + ".0.15.0.tmp", true},
      {".Setting.ini." + alive + ".4294967295.0.fffff.tmp", true, Entry::Old},
      {".Setting.ini." + alive + ".7.0.abc.tmp", false},  // a live writer's, fresh
      {leftover + "~", false},
      {leftover.substr(1), false},
      {".Other.ini." + gone + ".3.0.1a2b3c.tmp", false},
      {".Setting.ini." + gone + ".3.0.1a2b3c4.tmp", false},
      {".Setting.ini." + gone + ".3.0.01a.tmp", false},
      {".Setting.ini." + gone + ".3.16.1a.tmp", false},
      {".Setting.ini." + gone + ".03.0.1a.tmp", false},
      {".Setting.ini." + gone + ".3.1a.tmp", false},
      {".Setting.ini.0.3.0.1a.tmp", false},
      {".Setting.ini.99999999999.3.0.1a.tmp", false},
      {".Setting.ini." + gone + ".3.0.1g.tmp", false},
      {".Setting.ini." + gone + ".3.0.1a.tmp.tmp", false},
      {".Setting.ini.x." + gone + ".3.0.1a.tmp", false},
      {"Setting.ini.bak", false},
      {"notes.txt", false},
      {".Setting.ini." + gone + ".5.0.1a.tmp", false, Entry::Folder},
  };
  WriteBytes(file, "[Param]\r\nStage=0\r\n");
  std::vector<std::string> kept = {"Setting.ini"};
  for (const Entry& e : entries) {
    const std::string path = folder.File(e.name);
    if (e.kind == Entry::Folder) {
      ASSERT_TRUE(std::filesystem::create_directory(path));
    } else {
      WriteBytes(path, "[Param]\r\nStage=");
    }
    // Ageing comes after the writing, since writing would make the file's time fresh again. This
    // entry carries the live process number, so only its age lets it be swept.
    if (e.kind == Entry::Old) {
      ASSERT_TRUE(AgeFile(path, 3600));
    }
    if (!e.swept) kept.push_back(e.name);
  }
  // The vectors are compared element by element, so the expected names must be in sorted order
  // like the listing.
  std::sort(kept.begin(), kept.end());

  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "1", file.c_str()));
  // One comparison covers both directions: a leftover that stayed and a file wrongly removed each
  // change the list, as would a temporary file of this save.
  EXPECT_EQ(folder.List(), kept);
  EXPECT_EQ(ReadBytes(file), "[Param]\r\nStage=1\r\n");
}

}  // namespace
