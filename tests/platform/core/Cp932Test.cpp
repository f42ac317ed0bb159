#include <gtest/gtest.h>

#include "platform/core/Cp932.h"

namespace {

using platform::cp932::ToUtf32;
using platform::cp932::ToUtf8;

TEST(Cp932, DecodesTheGameTexts) {
  const struct {
    const char* cp932;
    const char* utf8;
  } cases[] = {
      {"\x8A\xAE\x90\xAC!!", "完成!!"},
      {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", "ＭＳ ゴシック"},
      {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "ＭＳ Ｐゴシック"},
      {"Ringleaper\x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1", "Ringleaperのﾊﾞｰｼﾞｮﾝ情報"},
      {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(ToUtf8(k.cp932), k.utf8);
}

TEST(Cp932, BadBytesBecomeOneReplacementEachAndTheRestSurvives) {
  EXPECT_EQ(ToUtf32("a\x81"), U"a\uFFFD");       // lead byte cut off
  EXPECT_EQ(ToUtf32("\x81\x20z"), U"\uFFFD z");  // invalid trail is read again
  EXPECT_EQ(ToUtf32(std::string_view("\0x", 2)), std::u32string(U"\0x", 2));
  EXPECT_EQ(ToUtf8("\xA0"
                   "a"),
            "\xEF\xBF\xBD"
            "a");
}

}  // namespace
