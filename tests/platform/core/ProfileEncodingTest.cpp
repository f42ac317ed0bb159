// Settings files as editors save them: UTF-16LE with its mark ("Unicode" in Notepad) read and
// written as UTF-16LE, a broken one left alone, and an inline comment carried over by the
// game keeping bytes a read cannot show, in 8-bit and UTF-16 files alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Profile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// The bytes Notepad saves for text as "Unicode": the mark, then UTF-16LE (or, as "Unicode
// big endian", UTF-16BE).
std::string Utf16(std::u16string_view text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes.append(bigEndian ? std::string{high, low} : std::string{low, high});
  }
  return bytes;
}

std::string Read(const std::string& path, const char* section = "Param", const char* key = "Stage") {
  char buffer[400];
  GetPrivateProfileStringA(section, key, "<default>", buffer, sizeof buffer, path.c_str());
  return buffer;
}

struct ReadCase {
  const char* name;
  std::u16string contents;  // after the mark
  std::string expected;     // code page 932
};
inline void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileUtf16Read : public ::testing::TestWithParam<ReadCase> {
 protected:
  CTempFolder m_folder;
};

TEST_P(ProfileUtf16Read, GivesTheValueInTheGamesCodePage) {
  const ReadCase& c = GetParam();
  ASSERT_TRUE(m_folder.IsValid());
  const std::string path = m_folder.File("Setting.ini");
  WriteBytes(path, Utf16(c.contents));
  EXPECT_EQ(Read(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileUtf16Read,
    ::testing::Values(
        ReadCase{"CrLf", u"[Param]\r\nStage=2\r\n", "2"}, ReadCase{"LfWithoutFinalNewline", u"[Param]\nStage=2", "2"},
        ReadCase{"CaseAndBlanks", u"; mine\r\n  [ pARAM ]\r\n stage = 3 ; kept \r\n", "3 ; kept"},
        ReadCase{"JapaneseComment", u"[Param]\r\nStage=2  ; 表示 ーゾ\r\n", "2  ; \x95\x5C\x8E\xA6 \x81\x5B\x83\x5D"},
        ReadCase{"OutsideTheCodePageAsQuestionMarks", u"[Param]\r\nStage=1 ;☃ é \U0001F600\r\n", "1 ;? ? ?"},
        ReadCase{"NulEndsTheValue", u"[Param]\r\nStage=3 ;a\0b\r\n"s, "3 ;a"},
        ReadCase{"OtherSection", u"[Other]\r\nStage=5\r\n", "<default>"}, ReadCase{"MarkOnly", u"", "<default>"}),
    [](const ::testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

// A write of Stage with the game's value: the file after it, byte for byte, and the value
// read back as the game wrote it. Rows for 8-bit and UTF-16 files.
struct WriteCase {
  const char* name;
  std::string before;
  std::string value;
  std::string after;
};
inline void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileEncodingWrite : public ::testing::TestWithParam<WriteCase> {
 protected:
  CTempFolder m_folder;
};

TEST_P(ProfileEncodingWrite, KeepsTheEncodingAndEveryOtherByte) {
  const WriteCase& c = GetParam();
  ASSERT_TRUE(m_folder.IsValid());
  const std::string path = m_folder.File("Setting.ini");
  WriteBytes(path, c.before);
  ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", c.value.c_str(), path.c_str()));
  EXPECT_EQ(ReadBytes(path), c.after);
  EXPECT_EQ(Read(path), c.value);
  EXPECT_EQ(m_folder.List(), std::vector<std::string>{"Setting.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Utf16, ProfileEncodingWrite,
    ::testing::Values(WriteCase{"ExistingKey", Utf16(u"[Param]\r\nStage=0\r\n"), "4", Utf16(u"[Param]\r\nStage=4\r\n")},
                      WriteCase{"EveryOtherCharacterKept",
                                Utf16(u"; 進捗 ☃ \U0001F600\r\n[Param]\r\nStage = 0 ; x \r\n[Other]\nA=é\n"), "4",
                                Utf16(u"; 進捗 ☃ \U0001F600\r\n[Param]\r\nStage = 4 \r\n[Other]\nA=é\n")},
                      WriteCase{"NewKeyTakesItsNeighboursLineBreak", Utf16(u"[Param]\nX=1\n"), "4",
                                Utf16(u"[Param]\nX=1\nStage=4\n")},
                      WriteCase{"NewSectionInAFileOfTheMarkAlone", Utf16(u""), "0", Utf16(u"[Param]\r\nStage=0\r\n")},
                      WriteCase{"JapaneseValue", Utf16(u"[Param]\r\nStage=0\r\n"), "\x8A\xAE\x90\xAC!!",
                                Utf16(u"[Param]\r\nStage=完成!!\r\n")}),
    [](const ::testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });

// What the game writes when it carries a comment over: the comment as its read showed it.
// The file keeps what the read could not show; any other comment replaces the old one.
INSTANTIATE_TEST_SUITE_P(
    CarriedComment, ProfileEncodingWrite,
    ::testing::Values(
        WriteCase{"NulInTheComment", "[Param]\r\nStage=3  ;ab\0cd\r\n"s, "4  ;ab", "[Param]\r\nStage=4  ;ab\0cd\r\n"s},
        WriteCase{"NulRightBehindTheSemicolon", "[Param]\nStage=3;\0x\n"s, "4  ;", "[Param]\nStage=4  ;\0x\n"s},
        WriteCase{"DoubleByteCommentWithNul", "[Param]\nStage=3 ;\x95\x5C\0\x8E\xA6\n"s, "4  ;\x95\x5C",
                  "[Param]\nStage=4  ;\x95\x5C\0\x8E\xA6\n"s},  // 表 NUL 示
        WriteCase{"AnotherCommentReplacesIt", "[Param]\nStage=3 ;ab\0cd\n"s, "4  ;zz", "[Param]\nStage=4  ;zz\n"},
        WriteCase{"AShorterCommentReplacesIt", "[Param]\nStage=3 ;abc\n", "4  ;ab", "[Param]\nStage=4  ;ab\n"},
        WriteCase{"NulBeforeTheSemicolonHidesTheComment", "[Param]\nStage=3\0;x\n"s, "4  ;x", "[Param]\nStage=4  ;x\n"},
        WriteCase{"Utf16OutsideTheCodePage", Utf16(u"[Param]\r\nStage=3  ; ☃ 表示 \U0001F600\r\n"),
                  "4  ; ? \x95\x5C\x8E\xA6 ?", Utf16(u"[Param]\r\nStage=4  ; ☃ 表示 \U0001F600\r\n")},
        WriteCase{"Utf16NulInTheComment", Utf16(u"[Param]\r\nStage=3 ;a\0b\r\n"s), "4  ;a",
                  Utf16(u"[Param]\r\nStage=4  ;a\0b\r\n"s)},
        WriteCase{"Utf16AnotherComment", Utf16(u"[Param]\r\nStage=3 ;☃\r\n"), "4  ;?x",
                  Utf16(u"[Param]\r\nStage=4  ;?x\r\n")}),
    [](const ::testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });

// Files that cannot be read without losing characters count as none, and are never
// written: no 8-bit section behind UTF-16, not a byte changed. So are values a UTF-16 file
// cannot hold.
TEST(ProfileEncoding, WhatCannotBeKeptWholeIsLeftAsItWas) {
  const std::string good = Utf16(u"[Param]\r\nStage=2\r\n");
  const struct {
    const char* name;
    std::string contents;
    const char* value;
    bool readable;
  } cases[] = {
      {"odd length", good + "\n", "4", false},
      {"lone high surrogate", Utf16(u"[Param]\r\nStage=2 ;"s + char16_t{0xD83D} + u"x\r\n"), "4", false},
      {"high surrogate at the end", Utf16(u"[Param]\r\nStage=2\r\n"s + char16_t{0xD83D}), "4", false},
      {"lone low surrogate", Utf16(char16_t{0xDE00} + u"[Param]\r\nStage=2\r\n"s), "4", false},
      {"big-endian", Utf16(u"[Param]\r\nStage=2\r\n", true), "4", false},
      {"value with a lead byte cut off", good, "4 \x81", true},
      {"value with a byte that is no character", good, "4 \xA0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string path = folder.File("Setting.ini");
    WriteBytes(path, c.contents);
    EXPECT_EQ(Read(path), c.readable ? "2" : "<default>");
    EXPECT_FALSE(WritePrivateProfileStringA("Param", "Stage", c.value, path.c_str()));
    if (!c.readable) {
      EXPECT_FALSE(WritePrivateProfileStringA("New", "Key", "1", path.c_str()));
    }
    EXPECT_EQ(ReadBytes(path), c.contents);
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
  }
}

// Names are code page 932 text like values: a UTF-16 file holds them as characters.
TEST(ProfileEncoding, Utf16FileHoldsNamesAsCharacters) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  const std::string path = folder.File("Setting.ini");
  const char* const section = "\x90\x69\x92\xBB";  // 進捗
  WriteBytes(path, Utf16(u"[Param]\r\nStage=2\r\n"));
  ASSERT_TRUE(WritePrivateProfileStringA(section, "\x83\x5B", "1", path.c_str()));  // ゼ
  EXPECT_EQ(ReadBytes(path), Utf16(u"[Param]\r\nStage=2\r\n[進捗]\r\nゼ=1\r\n"));
  EXPECT_EQ(Read(path, section, "\x83\x5B"), "1");
  EXPECT_FALSE(WritePrivateProfileStringA("Param\x81", "Stage", "1", path.c_str()));
  EXPECT_EQ(Read(path, "Param\x81"), "<default>");
}

// A UTF-8 file, marked or not, is read and written byte for byte as before: its value comes
// as the bytes it holds.
TEST(ProfileEncoding, Utf8FilesStayBytes) {
  for (const std::string& mark : {""s, "\xEF\xBB\xBF"s}) {
    SCOPED_TRACE(mark.empty() ? "no mark" : "marked");
    CTempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string path = folder.File("Setting.ini");
    WriteBytes(path, mark + "[Param]\nStage=2  ; \xE2\x98\x83\n");  // ☃
    EXPECT_EQ(Read(path), "2  ; \xE2\x98\x83");
    ASSERT_TRUE(WritePrivateProfileStringA("Param", "Stage", "3  ; \xE2\x98\x83", path.c_str()));
    EXPECT_EQ(ReadBytes(path), mark + "[Param]\nStage=3  ; \xE2\x98\x83\n");
  }
}

}  // namespace
