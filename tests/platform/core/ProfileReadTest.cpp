/*
 * Checks what GetPrivateProfileStringA makes of the contents of a settings file. A table of small
 * files covers the syntax: each case is written byte for byte into a fresh folder, read back, and
 * compared in both text and returned length. Separate tests cover paths that cannot be read,
 * buffers too small for the value, and a very long line.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Profile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// One file and one question to it. The contents and the expected value are std::string so that
// they can be joined from parts, and so that the contents can hold NUL bytes.
struct ReadCase {
  const char* name;
  std::string contents;
  const char* section;
  const char* key;
  std::string expected;  // "<default>" when the default must come back
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  // A new one for each case, as the test framework builds a fresh fixture every time.
  CTempFolder m_folder;
};

TEST_P(ProfileReadTest, FindsTheValueTheFileHolds) {
  const ReadCase& c = GetParam();
  ASSERT_TRUE(m_folder.IsValid());
  const std::string path = m_folder.File("Setting.ini");
  WriteBytes(path, c.contents);
  char buffer[400];
  const DWORD n = GetPrivateProfileStringA(c.section, c.key, "<default>", buffer, sizeof buffer, path.c_str());
  EXPECT_EQ(std::string(buffer), c.expected);
  // The returned count leaves out the terminator, so it equals the length of the value or of the
  // default.
  EXPECT_EQ(n, c.expected.size());
}

// In Shift-JIS the second byte of a character can equal an ASCII backslash or bracket, so a parser
// that looks at single bytes could mistake it for syntax.
const std::string kSjisComment = "; \x95\x5C\x8E\xA6 \x83\x5B\x83\x5D";  // ; 表示 ーゾ (trail bytes 5C, 5B, 5D)

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters and digits. Contents with a NUL need the s suffix, as a plain literal
// would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"Lf", "[Param]\nStage=2\n", "Param", "Stage", "2"},
        ReadCase{"CrLf", "[Param]\r\nStage=2\r\n", "Param", "Stage", "2"},
        ReadCase{"NoFinalNewline", "[Param]\r\nStage=2", "Param", "Stage", "2"},
        ReadCase{"StrayCrAtTheEnd", "[Param]\r\nStage=2\r", "Param", "Stage", "2"},
        ReadCase{"CaseOfNames", "[pARAM]\nsTAGE=3\n", "Param", "STAGE", "3"},
        ReadCase{"BlanksAroundEverything", "  [ Param ]  \n \t Stage \t=\t 4 ; kept  \t\n", "Param", "Stage",
                 "4 ; kept"},
        ReadCase{"InlineCommentIsPartOfTheValue", "[Param]\nStage=2;a;b\n", "Param", "Stage", "2;a;b"},
        ReadCase{"EqualsInTheValue", "[Param]\nStage=a=b\n", "Param", "Stage", "a=b"},
        ReadCase{"EmptyValue", "[Param]\nStage=\n", "Param", "Stage", ""},
        ReadCase{"CommentLineIsNoKey", "[Param]\n;Stage=5\n", "Param", "Stage", "<default>"},
        ReadCase{"KeyBeforeAnySection", "Stage=5\n[Param]\n", "Param", "Stage", "<default>"},
        ReadCase{"KeyInAnotherSection", "[Other]\nStage=5\n[Param]\nX=1\n", "Param", "Stage", "<default>"},
        ReadCase{"LaterPartOfTheSameSection", "[Param]\nX=1\n[Other]\nStage=5\n[PARAM]\nStage=6\n", "Param", "Stage",
                 "6"},
        ReadCase{"FirstOfTwoKeysWins", "[Param]\nStage=1\nStage=2\n", "Param", "Stage", "1"},
        ReadCase{"HeaderWithoutBracket", "[Param\nStage=7\n", "Param", "Stage", "7"},
        ReadCase{"TextAfterHeaderIgnored", "[Param] junk\nStage=7\n", "Param", "Stage", "7"},
        ReadCase{"MissingSection", "[Other]\nStage=5\n", "Param", "Stage", "<default>"},
        ReadCase{"EmptyFile", "", "Param", "Stage", "<default>"},
        ReadCase{"DoubleByteComment", "[Param]\r\nStage=2  " + kSjisComment + "\r\n", "Param", "Stage",
                 "2  " + kSjisComment},
        ReadCase{"TrailByteLooksLikeBracket", "[\x83\x5B]\nStage=1\n[Param]\nStage=2\n", "Param", "Stage", "2"},
        ReadCase{"NulElsewhereInTheFile", "junk\0junk\n[Param]\nStage=3\n"s, "Param", "Stage", "3"},
        ReadCase{"NulInsideTheValueEndsIt", "[Param]\nStage=3\0x\n"s, "Param", "Stage", "3"},
        ReadCase{"ByteOrderMarkBeforeTheFirstHeader", "\xEF\xBB\xBF[Param]\r\nStage=2\r\n", "Param", "Stage", "2"},
        ReadCase{"ByteOrderMarkBeforeAFirstComment", "\xEF\xBB\xBF; mine\n[Param]\nStage=2\n", "Param", "Stage", "2"},
        ReadCase{"ByteOrderMarkOnlyCountsAtTheStart", "[Param]\n\xEF\xBB\xBFStage=2\n", "Param", "Stage", "<default>"}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

TEST(ProfileRead, MissingFileOrFolderGivesTheDefault) {
  CTempFolder folder;
  char buffer[400];
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "dflt", buffer, sizeof buffer, folder.File("none.ini").c_str()),
            4u);
  EXPECT_STREQ(buffer, "dflt");
  // A null default counts as an empty one, and a missing folder is treated like a missing file.
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", nullptr, buffer, sizeof buffer,
                                     folder.File("no/such/dir.ini").c_str()),
            0u);
  EXPECT_STREQ(buffer, "");
  // A folder takes the file's name here, so the path exists but cannot be read as a file.
  ASSERT_TRUE(std::filesystem::create_directory(folder.File("Setting.ini")));
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, sizeof buffer, folder.File("Setting.ini").c_str()),
            0u);
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, sizeof buffer, ""), 0u);
}

TEST(ProfileRead, LongValueIsCutToTheBuffer) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  // 403 characters. A buffer of 400 keeps 399 of them, the 398 a's and the b, and uses its last
  // place for the terminator.
  const std::string value = std::string(398, 'a') + "bcdef";
  WriteBytes(path, "[Param]\r\nStage=" + value + "\r\n");

  // One byte longer than the size passed in, so the '#' at index 400 shows any write past the end.
  char buffer[401];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, 400, path.c_str()), 399u);
  EXPECT_EQ(std::string(buffer), value.substr(0, 399));
  EXPECT_EQ(buffer[400], '#');

  // A size of 1 has room for the terminator only, while with a size of 0 below not even that may
  // be written, so the '#' stays.
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, 1, path.c_str()), 0u);
  EXPECT_EQ(buffer[0], '\0');
  buffer[0] = '#';
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, 0, path.c_str()), 0u);
  EXPECT_EQ(buffer[0], '#');
  // The default is cut the same way.
  EXPECT_EQ(GetPrivateProfileStringA("Param", "None", "abcdef", buffer, 4, path.c_str()), 3u);
  EXPECT_STREQ(buffer, "abc");
}

TEST(ProfileRead, MegabyteLineNeitherHidesNorBreaksTheKeys) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  // The long line stands before Stage, so the reader has to get past 1,048,576 characters to find
  // the key.
  WriteBytes(path, "[Param]\nHuge=" + std::string(1 << 20, 'x') + "\nStage=3\n");
  char buffer[400];
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Stage", "", buffer, sizeof buffer, path.c_str()), 1u);
  EXPECT_STREQ(buffer, "3");
  // The long value itself is still readable, cut to the 399 characters that fit.
  EXPECT_EQ(GetPrivateProfileStringA("Param", "Huge", "", buffer, sizeof buffer, path.c_str()), 399u);
}

}  // namespace
