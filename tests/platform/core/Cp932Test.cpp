#include <gtest/gtest.h>

#include "platform/core/Cp932.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

using platform::cp932::FromUtf32;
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

// Where two byte pairs read as one character, the one the system writes; what the code page
// has only a near match for becomes "?".
TEST(Cp932, EncodesAsTheSystemWritesWithoutGuessing) {
  const struct {
    std::u32string text;
    std::string cp932;
  } cases[] = {
      {U"\u5B8C\u6210!!", "\x8A\xAE\x90\xAC!!"},  // 完成!!
      {U"\\~", "\\~"},
      {U"\uFF76", "\xB6"},                                  // half-width ｶ
      {U"\u2252\u2235\u2261", "\x81\xE0\x81\xE6\x81\xDF"},  // ≒∵≡: JIS row 2, not the NEC row 13 copies
      {U"\u2160\u2170", "\x87\x54\xFA\x40"},                // Ⅰⅰ: the NEC row 13 one, the IBM one
      {U"\u7E8A\uFFE2", "\xFA\x5C\x81\xCA"},                // 纊￢: IBM extensions, not NEC's selection of them
      {U"\u00A5\u203E\u301C\u2014", "????"},                // near matches only
      {U"\u2603\u00E9\U0001F600", "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf32(c.text), c.cp932);
}

// Every character of the code page encodes to bytes that read back as it.
TEST(Cp932, EveryCharacterEncodesToBytesThatReadBackAsIt) {
  int mismatches = 0;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::size_t length = platform::cp932::CharLength(static_cast<unsigned char>(bytes[0]));
      const std::u32string decoded = ToUtf32(std::string_view(bytes, length));
      if (decoded.find(U'\uFFFD') != std::u32string::npos) continue;
      if (ToUtf32(FromUtf32(decoded)) != decoded && ++mismatches <= 5)
        ADD_FAILURE() << std::hex << lead << " " << trail;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace

#ifndef _WIN32
// The build carries its own table; every character of the code page must still decode as
// the system's converter decodes it.
TEST(Cp932, EveryCharacterDecodesAsTheSystemConverterSays) {
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  auto system = [cd](std::string_view bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
      // The same walk as the game's: one character at a time, a bad one costs its lead byte.
      std::size_t length = platform::cp932::CharLength(static_cast<unsigned char>(bytes[i]));
      if (i + length > bytes.size()) {
        out.push_back(U'\uFFFD');
        break;
      }
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      std::string in(bytes.substr(i, length));
      char* inPtr = in.data();
      std::size_t inLeft = length;
      char32_t cp = 0;
      char* outPtr = reinterpret_cast<char*>(&cp);
      std::size_t outLeft = sizeof(cp);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
        cp = U'\uFFFD';
        length = 1;
      }
      out.push_back(cp);
      i += length;
    }
    return out;
  };
  int mismatches = 0;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string_view text(bytes, 2);
      if (ToUtf32(text) != system(text) && ++mismatches <= 5) ADD_FAILURE() << std::hex << lead << " " << trail;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(mismatches, 0);
}
#endif
