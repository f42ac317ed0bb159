#include <gtest/gtest.h>

#include <string>

#include "settings/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.IsValid());
    m_ini.m_strPath = m_folder.File("Setting.ini").c_str();
  }
  std::string Path() const { return m_folder.File("Setting.ini"); }
  CString Read() {
    CString value;
    m_ini.ReadString("Param", "Stage", value);
    return value;
  }

  CTempFolder m_folder;
  CIniFile m_ini;
};

struct CommentCase {
  const char* name;
  std::string oldLine;  // the key line before the write, or empty for no key at all
  int keepComment;
  const char* newValue;
  std::string written;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class IniCommentTest : public IniFileTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(IniCommentTest, CarriesTheCommentOverOnlyWhenAsked) {
  const CommentCase& c = GetParam();
  WriteBytes(Path(), "[Param]\r\n"s + (c.oldLine.empty() ? "" : c.oldLine + "\r\n") + "[Next]\r\nStage=x ; y\r\n");
  EXPECT_TRUE(m_ini.WriteString("Param", "Stage", c.newValue, c.keepComment));
  EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=" + c.written + "\r\n[Next]\r\nStage=x ; y\r\n");
  EXPECT_EQ(Read(), c.written.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniCommentTest,
    ::testing::Values(CommentCase{"NoKey", "", 1, "4", "4"}, CommentCase{"EmptyValue", "Stage=", 1, "4", "4"},
                      CommentCase{"NoComment", "Stage=3", 1, "4", "4"},
                      CommentCase{"Comment", "Stage=3 ; note", 1, "4", "4  ; note"},
                      CommentCase{"FromTheFirstSemicolon", "Stage=3;a;b", 1, "4", "4  ;a;b"},
                      CommentCase{"SemicolonFirst", "Stage=;x", 1, "4", "4  ;x"},
                      CommentCase{"RepeatedWriteDoesNotGrow", "Stage=4  ; note", 1, "5", "5  ; note"},
                      CommentCase{"WideSpacingNormalised", "Stage=3      ;wide", 1, "4", "4  ;wide"},
                      CommentCase{"DoubleByteComment", "Stage=3 ;\x8A\xAE\x90\xAC \x95\x5C", 1, "4",
                                  "4  ;\x8A\xAE\x90\xAC \x95\x5C"},  // 完成 表
                      // A read stops at the NUL; the file keeps what follows it.
                      CommentCase{"NulInTheComment", "Stage=3  ;ab\0cd"s, 1, "4", "4  ;ab\0cd"s},
                      CommentCase{"ZeroDropsTheComment", "Stage=3 ; note", 0, "4", "4"},
                      CommentCase{"TwoDropsTheComment", "Stage=3 ; note", 2, "4", "4"},
                      CommentCase{"MinusOneDropsTheComment", "Stage=3 ; note", -1, "4", "4"}),
    [](const ::testing::TestParamInfo<CommentCase>& test) { return std::string(test.param.name); });

TEST_F(IniFileTest, ReadSaysWhetherTheKeyHoldsAnything) {
  // The old text shows that a failed read empties the caller's string.
  CString value("stale");
  EXPECT_FALSE(m_ini.ReadString("Param", "Stage", value));  // no file
  EXPECT_TRUE(value.IsEmpty());

  WriteBytes(Path(), "[Param]\nStage=\nOther= 7 ;c\n");
  value = "stale";
  EXPECT_FALSE(m_ini.ReadString("Param", "Stage", value));
  EXPECT_TRUE(value.IsEmpty());
  // Section and key match without regard to case, and the blank after the equals sign is dropped.
  EXPECT_TRUE(m_ini.ReadString("param", "other", value));
  EXPECT_EQ(value, "7 ;c");
}

TEST_F(IniFileTest, FirstWriteMakesTheFile) {
  EXPECT_TRUE(m_ini.WriteString("Param", "Stage", "0", 1));
  EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=0\r\n");
}

// A comment that runs past what a 400-byte read returns still travels whole, a double-byte
// character across that border included, and saving again keeps it as it is.
TEST_F(IniFileTest, LongCommentTravelsWhole) {
  const std::string comment =
      ";" + std::string(397, 'x') + "\x8A\xAE\x90\xAC" + std::string(600, 'y');  // 完成 at bytes 398-401
  const struct {
    std::string oldValue;
    std::string written;
  } cases[] = {{"3" + comment, "4  " + comment},
               {"3  " + comment, "4  " + comment},
               {std::string(399, 'z') + comment, "4  " + comment}};
  for (const auto& c : cases) {
    WriteBytes(Path(), "[Param]\r\nStage=" + c.oldValue + "\r\n");
    EXPECT_TRUE(m_ini.WriteString("Param", "Stage", "4", 1));
    EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=" + c.written + "\r\n");
    EXPECT_TRUE(m_ini.WriteString("Param", "Stage", "5", 1));
    // substr(1) drops the old "4"; the gap and the comment must come through the second write
    // unchanged.
    EXPECT_EQ(ReadBytes(Path()), "[Param]\r\nStage=5" + c.written.substr(1) + "\r\n");
  }
  EXPECT_EQ(Read().GetLength(), 399);  // a plain read still gives what its buffer holds
}

// Notepad's "Unicode": the value read in the game's code page, the write in UTF-16LE with
// the comment's characters kept, those the code page lacks too.
TEST_F(IniFileTest, Utf16FileStaysUtf16AndKeepsItsComment) {
  const auto utf16 = [](std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) bytes.append({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    return bytes;
  };
  WriteBytes(Path(), utf16(u"; 進捗\r\n[Param]\r\nStage=2 ; ☃ 表示\r\n"));
  EXPECT_EQ(Read(), "2 ; ? \x95\x5C\x8E\xA6");  // 表示
  EXPECT_TRUE(m_ini.WriteString("Param", "Stage", "3", 1));
  EXPECT_EQ(ReadBytes(Path()), utf16(u"; 進捗\r\n[Param]\r\nStage=3  ; ☃ 表示\r\n"));
}

TEST_F(IniFileTest, FailuresReturnFalseAndKeepTheFile) {
  const std::string before = "[Param]\r\nStage=3 ; note\r\n";
  WriteBytes(Path(), before);
  // A NUL would silently shorten the text, or the path to a different file.
  EXPECT_FALSE(m_ini.WriteString("Param", "Stage", CString("4\0evil", 6), 1));
  CIniFile truncatedPath;
  // The view carries its length, so the NUL stays in the path. Cut at the NUL, it would name the
  // real Setting.ini and the write could succeed.
  truncatedPath.m_strPath = CString(std::string_view(Path() + "\0.bak"s));
  EXPECT_FALSE(truncatedPath.WriteString("Param", "Stage", "4", 0));
  CString value;
  EXPECT_FALSE(truncatedPath.ReadString("Param", "Stage", value));
  // A value that would add lines to the file.
  EXPECT_FALSE(m_ini.WriteString("Param", "Stage", "4\r\n[Evil]", 0));
  ::chmod(Path().c_str(), 0444);
  // The text is valid this time; it is the read-only file that must make the write fail.
  EXPECT_FALSE(m_ini.WriteString("Param", "Stage", "4", 1));
  // One comparison at the end covers every refused write above.
  EXPECT_EQ(ReadBytes(Path()), before);
}

}  // namespace
