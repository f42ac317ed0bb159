/*
 * Checks how WritePrivateProfileStringA edits a settings file on disk, byte for byte, and which
 * calls it must refuse. The parameterized cases write one value into a given text and compare the
 * whole file with an expected text; the single tests cover bad names, odd contents, permissions,
 * and paths that are folders, pipes or symlinks. Files are set up and read back as raw bytes, so a
 * changed line break shows. In several tests GetPrivateProfileStringA must also find what was
 * written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "platform/core/Profile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// Everything a hand-edited settings file may hold: comment and blank lines, two line
// break styles, a section in two parts, junk, a code page 932 comment whose trail bytes
// look like "\" and "[", and no final line break.
const std::string kFixture =
    "; Ringleaper settings\r\n"
    "\r\n"
    "[Window]\r\n"
    "Left=10\r\n"
    "Top = 20 ; pixels\r\n"
    "\n"
    "[Param]\n"
    "; stage reached\n"
    "Stage = 3  ; \x95\x5C\x8E\xA6 \x83\x5B\n"  // ; 表示 ー
    "Name=x\r\n"
    "garbage line without equals\r\n"
    "\r\n"
    "[Other]\n"
    "Stage=99\n"
    "[param]\r\n"
    "Extra=1\r\n"
    "\x01\x02 binary ]]\x7F\r\n"
    "Last=end";

// Changes the first occurrence of from only. If the text lacks it, the result names the missing
// words, so a case that no longer fits the fixture fails with a readable message.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "<fixture lacks " + from + ">";
  return text.replace(at, from.size(), to);
}

// One write: the file before, the arguments of the call, and the complete file expected after it.
// The value must fit the 400-byte read buffer of the test, terminator included.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  // googletest builds a new fixture object for each case, so no case sees the file of another.
  CTempFolder m_folder;
};

TEST_P(ProfileWriteTest, ChangesTheOneValueAndKeepsEveryOtherByte) {
  const WriteCase& c = GetParam();
  const std::string path = m_folder.File("Setting.ini");
  WriteBytes(path, c.before);
  ASSERT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
  EXPECT_EQ(ReadBytes(path), c.after);
  char buffer[400];
  // The reader must agree with the bytes. A key it cannot find reads as the empty default, so for
  // ValueMayBeEmpty only the byte comparison above tells an empty value from a missing key.
  GetPrivateProfileStringA(c.section, c.key, "", buffer, sizeof buffer, path.c_str());
  EXPECT_STREQ(buffer, c.value);
  EXPECT_EQ(m_folder.List(), std::vector<std::string>{"Setting.ini"});  // no temporary file left behind
}

// Names match in any letter case, so PARAM and extra reach Extra=1 under the second [param]. An
// old value goes together with the comment behind it, while the blanks around both stay: " x = 1 ;
// c \t" becomes " x = 9 \t". A new key goes into the first part of its section, behind the last
// line before the closing blank lines, and copies the line break used there. A last line without a
// break gets one before anything is appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(WriteCase{"ExistingKeyLosesItsWholeOldValue", kFixture, "Param", "Stage", "4",
                                Replaced(kFixture, "Stage = 3  ; \x95\x5C\x8E\xA6 \x83\x5B\n", "Stage = 4\n")},
                      WriteCase{"KeyInTheLaterPartOfASection", kFixture, "PARAM", "extra", "2",
                                Replaced(kFixture, "Extra=1", "Extra=2")},
                      WriteCase{"NewKeyAfterTheLastLineOfTheSection", kFixture, "Param", "New", "v",
                                Replaced(kFixture, "equals\r\n", "equals\r\nNew=v\r\n")},
                      WriteCase{"NewKeyTakesItsNeighboursLineBreak", kFixture, "Window", "Width", "5",
                                Replaced(kFixture, "pixels\r\n", "pixels\r\nWidth=5\r\n")},
                      WriteCase{"NewSectionAfterAnUnterminatedLastLine", kFixture, "Fresh", "K", "v",
                                kFixture + "\r\n[Fresh]\r\nK=v\r\n"},
                      WriteCase{"SameKeyNameInAnotherSection", kFixture, "Other", "stage", "7",
                                Replaced(kFixture, "Stage=99", "Stage=7")},
                      WriteCase{"EmptyFileBecomesCrLf", "", "Param", "Stage", "0", "[Param]\r\nStage=0\r\n"},
                      WriteCase{"LfFileStaysLf", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
                      WriteCase{"StrayCrCompletedToCrLf", "[A]\r\nx=1\r", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
                      WriteCase{"SectionWithoutKeys", "[A]\n", "A", "y", "2", "[A]\ny=2\n"},
                      WriteCase{"CommentsBeforeTheNextSectionStayThere", "[A]\nx=1\n\n; about B\n[B]\n", "A", "y", "2",
                                "[A]\nx=1\ny=2\n\n; about B\n[B]\n"},
                      WriteCase{"JunkOnlyFile", "junk", "A", "y", "2", "junk\r\n[A]\r\ny=2\r\n"},
                      WriteCase{"EmptyValueFilledInPlace", "[A]\nx=  \n", "A", "x", "5", "[A]\nx=  5\n"},
                      WriteCase{"BlanksAroundTheValueStay", "[A]\n x = 1 ; c \t\n", "A", "x", "9", "[A]\n x = 9 \t\n"},
                      WriteCase{"ValueMayBeEmpty", "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"},
                      WriteCase{"ByteOrderMarkStaysAndHidesNoSection", "\xEF\xBB\xBF[Param]\r\nStage=1\r\n", "Param",
                                "Stage", "2", "\xEF\xBB\xBF[Param]\r\nStage=2\r\n"},
                      WriteCase{"ByteOrderMarkAloneStaysInFront", "\xEF\xBB\xBF", "Param", "Stage", "0",
                                "\xEF\xBB\xBF[Param]\r\nStage=0\r\n"},
                      WriteCase{"DoubleByteValueAsIs", "[A]\nx=1\n", "A", "x", "\x8A\xAE\x90\xAC!!",
                                "[A]\nx=\x8A\xAE\x90\xAC!!\n"}),  // 完成!!
    [](const ::testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });

TEST(ProfileWrite, MissingFileIsCreatedInCrLf) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "0", path.c_str()));
  EXPECT_EQ(ReadBytes(path), "[Param]\r\nStage=0\r\n");
  // The second write finds the key and changes it in place; it must not append another section or
  // line.
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "1", path.c_str()));
  EXPECT_EQ(ReadBytes(path), "[Param]\r\nStage=1\r\n");
}

TEST(ProfileWrite, NamesAndValuesThatWouldBreakTheFormatAreRefused) {
  struct Refused {
    const char* section;
    const char* key;
    const char* value;
  };
  // Written as they are, these would read back as something else: "1\nx=2" adds a key x, "]" ends
  // the section name early, "=" cuts St=age down to St, and a key whose first non-blank is "[" or
  // ";" turns into a section or a comment. Null keys and values are refused as well, although the
  // Windows function of this name takes them as requests to delete.
  const Refused cases[] = {
      {"Param", "Stage", "1\r\n[Evil]"}, {"Param", "Stage", "1\nx=2"}, {"Param", "Stage", "1\r"},
      {"Pa\nram", "Stage", "1"},         {"Par]am", "Stage", "1"},     {"Param", "St\rage", "1"},
      {"Param", "St=age", "1"},          {"Param", " [Stage", "1"},    {"Param", ";Stage", "1"},
      {nullptr, "Stage", "1"},           {"Param", nullptr, "1"},      {"Param", "Stage", nullptr},
  };
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  WriteBytes(path, kFixture);
  for (const Refused& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()))
        << (c.section ? c.section : "null") << "/" << (c.key ? c.key : "null") << "/" << (c.value ? c.value : "null");
  }
  // The file is set up once for all rows, so damage done by one of them is still there to be seen.
  EXPECT_EQ(ReadBytes(path), kFixture);
  // Section, key and value are good here, so the path alone must cause the refusal.
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "1", nullptr));
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "1", ""));
}

// The seed is fixed and the standard defines the output of mt19937, so each run gets the same
// bytes and a failure can be repeated.
std::string PseudoRandomBytes(std::size_t count) {
  std::mt19937 random(20261218);
  std::string bytes(count, '\0');
  for (char& ch : bytes) ch = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Strange files read quietly and lose nothing when a key is added to them.
TEST(ProfileWrite, StrangeFilesKeepTheirBytes) {
  struct Strange {
    const char* name;
    std::string contents;
  };
  // The s suffix on the nul row keeps its full length; a string made from the plain literal would
  // end at the first \0, right after "[Other]".
  const Strange cases[] = {
      {"empty", ""},
      {"binary", PseudoRandomBytes(4096)},
      {"no final newline", "[Other]\nA=1"},
      {"nul bytes", "[Other]\0\nA=\0\0\n\0"s},
      {"megabyte line", "[Other]\n" + std::string(1 << 20, 'y') + "\n"},
  };
  for (const Strange& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    const std::string path = folder.File("Setting.ini");
    WriteBytes(path, c.contents);
    char buffer[400];
    // None of the files has the key, so the default "d" comes back, and the result is its length
    // without the terminator.
    EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "d", buffer, sizeof buffer, path.c_str()), 1u);
    ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "1", path.c_str()));
    const std::string after = ReadBytes(path);
    // The old contents must be an unchanged prefix: the new section may only be appended.
    EXPECT_EQ(after.substr(0, c.contents.size()), c.contents);
    // The largest addition in CR LF is a break to end the last line, "[Param]" and "Stage=1" with
    // a break each: 2 + 9 + 9 = 20 bytes.
    EXPECT_LE(after.size(), c.contents.size() + 20);
    EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, sizeof buffer, path.c_str()), 1u);
    EXPECT_STREQ(buffer, "1");
  }
}

// Where the write must fail, it fails before anything is touched.
TEST(ProfileWrite, ReadOnlyPlacesRefuseTheWriteAndKeepTheFile) {
  struct Place {
    const char* name;
    std::function<void(const CTempFolder&)> setUp;
  };
  const Place cases[] = {
      {"read-only file", [](const CTempFolder& f) { ::chmod(f.File("Setting.ini").c_str(), 0444); }},
      {"read-only folder", [](const CTempFolder& f) { ::chmod(f.Path().c_str(), 0555); }},
  };
  for (const Place& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    const std::string path = folder.File("Setting.ini");
    WriteBytes(path, kFixture);
    // Permissions are taken away only now, because WriteBytes must still be able to create the
    // file.
    c.setUp(folder);
    EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "4", path.c_str()));
    // The first call would replace a value and this one would append a section; both ways must
    // refuse.
    EXPECT_FALSE(WritePrivateProfileStringA("New", "Key", "4", path.c_str()));
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(path), kFixture);
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
  }
}

TEST(ProfileWrite, FolderNamedLikeTheFileIsLeftAlone) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  // The file inside would be lost if the folder were removed and made again, which the listing
  // alone would not show.
  WriteBytes(path + "/inside", "kept");
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "4", path.c_str()));
  EXPECT_EQ(ReadBytes(path + "/inside"), "kept");
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
}

TEST(ProfileWrite, PipeNamedLikeTheFileNeitherHangsNorIsReplaced) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  char buffer[400];
  // Opening a pipe in the plain way blocks until its other end is opened, which nobody does here.
  // The read must give the default instead of waiting.
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "d", buffer, sizeof buffer, path.c_str()), 1u);
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "4", path.c_str()));
  struct stat st {};
  // A new file renamed onto the path would show here as a regular file.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(ProfileWrite, MissingFolderFails) {
  CTempFolder folder;
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "4", folder.File("none/Setting.ini").c_str()));
}

TEST(ProfileWrite, ReplacedFileKeepsItsModeAndOwner) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  WriteBytes(path, "[Param]\nStage=1\n");
  // Under the common umask of 022 a newly made file would usually get 0644, so 0640 shows whether
  // the mode was carried over.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "2", path.c_str()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Root saving a player's file must not take it away from the player.
  if (::geteuid() != 0) return;
  // Giving a file away takes root, so the rest runs for root only. A replacement made by root
  // starts out as root's own and has to be handed back.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3", path.c_str()));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileWrite, SymlinkIsWrittenThroughAndKept) {
  CTempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("real").c_str(), 0700), 0);
  WriteBytes(folder.File("real/target.ini"), "[Param]\nStage=1\n");
  ASSERT_EQ(::symlink("target.ini", folder.File("real/hop.ini").c_str()), 0);  // relative, and two hops
  ASSERT_EQ(::symlink("real/hop.ini", folder.File("Setting.ini").c_str()), 0);
  const std::string path = folder.File("Setting.ini");
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "2", path.c_str()));
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and could not tell a kept link from a
  // file put in its place.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat(folder.File("real/hop.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(folder.File("real/target.ini")), "[Param]\nStage=2\n");
  // The target of hop.ini counts from the folder real, which holds that link. Resolved from the
  // outer folder, it would have left a target.ini in this listing.
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"Setting.ini", "real"}));

  // A dangling link makes its target; a loop is refused.
  ASSERT_EQ(::symlink("made.ini", folder.File("dangling.ini").c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3", folder.File("dangling.ini").c_str()));
  EXPECT_EQ(ReadBytes(folder.File("made.ini")), "[Param]\r\nStage=3\r\n");
  // This link names itself, so following it never arrives at a file; the write has to give up
  // instead of going round.
  ASSERT_EQ(::symlink("loop.ini", folder.File("loop.ini").c_str()), 0);
  EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", "3", folder.File("loop.ini").c_str()));
}

}  // namespace
