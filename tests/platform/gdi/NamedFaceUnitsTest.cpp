// The dialog base units of the faces the templates name: their own system's figures where a
// face stands in for them, the face's own measurement everywhere else.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/gdi/DC.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/NamedFaceUnits.h"
#include "tests/support/Canvas.h"

namespace {

TEST(NamedFaceUnits, KnowsTheTemplatesFacesAtTheirSizeAndNothingElse) {
  const struct {
    const char* face;
    int points;
    std::optional<SIZE> base;
  } cases[] = {
      {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 9, SIZE{6, 12}},  // ＭＳ Ｐゴシック
      {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", 9, SIZE{6, 12}},          // ＭＳ ゴシック
      {"MS UI Gothic", 9, SIZE{6, 12}},
      {"ms ui GOTHIC", 9, SIZE{6, 12}},  // face names ignore the case of their letters
      // A trail byte 0x73 ('s') in place of 0x53 ('S') is another character (ＭＳ ピシック),
      // not the same name in another case.
      {"\x82\x6C\x82\x72\x20\x83\x73\x83\x56\x83\x62\x83\x4E", 9, std::nullopt},
      {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 10, std::nullopt},
      {"IPAPGothic", 9, std::nullopt},
      {"", 9, std::nullopt},
      {nullptr, 9, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<SIZE> base = platform::NamedFaceBaseUnits(c.face, c.points);
    ASSERT_EQ(base.has_value(), c.base.has_value()) << (c.face != nullptr ? c.face : "(null)") << " " << c.points;
    if (base) {
      EXPECT_EQ(*base, *c.base) << c.face;
    }
  }
}

// The layout the main dialog was drawn for: 263 x 245 units, the board 7, 7, 209 x 200.
TEST(DialogUnits, TheDialogFontConvertsAsOnItsOwnSystemWhateverFaceStandsIn) {
  const SIZE base = platform::DialogBaseUnits(platform::kDialogFontFace, platform::kDialogFontPoints);
  EXPECT_EQ(base, (SIZE{6, 12}));
  EXPECT_EQ(platform::DialogItemRect(0, 0, 263, 245, base), (RECT{0, 0, 395, 368}));
  EXPECT_EQ(platform::DialogItemRect(7, 7, 209, 200, base), (RECT{11, 11, 324, 311}));
}

TEST(DialogUnits, AFaceOrSizeTheTableDoesNotKnowMeasuresItself) {
  const struct {
    const char* face;
    int points;
  } cases[] = {{"IPAPGothic", 9}, {platform::kDialogFontFace, 10}};
  for (const auto& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.points * 10, c.face));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    const SIZE letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    dc.SelectObject(old);
    EXPECT_EQ(platform::DialogBaseUnits(c.face, c.points), (SIZE{(letters.cx / 26 + 1) / 2, tm.tmHeight}))
        << c.face << " " << c.points;
  }
}

// The About box's lines are one line of the dialog font high, the named face's cell. The
// stand-in draws there whole: descenders and the foot of the kanji on the last row.
TEST(StandInFace, DrawsInTheNamedFacesLineSoABoxOfItsCellCutsNoInk) {
  const char* const text = "(C) gjpq Ringleaper \x8D\xEC\x8E\xD2\x88\xEA\x93\xAF";  // 作者一同
  auto draw = [&](RECT box, UINT format) {
    auto canvas = std::make_unique<gditest::Canvas>(300, 40, 0xFFFFFF);
    CFont font;
    font.CreatePointFont(platform::kDialogFontPoints * 10, platform::kDialogFontFace);
    CFont* old = canvas->DC()->SelectObject(&font);
    canvas->DC()->SetBkMode(TRANSPARENT);
    canvas->DC()->DrawText(text, -1, &box, DT_LEFT | DT_WORDBREAK | format);
    TEXTMETRIC tm;
    EXPECT_TRUE(canvas->DC()->GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    canvas->DC()->SelectObject(old);
    return canvas;
  };
  const auto loose = draw(RECT{4, 10, 296, 40}, DT_NOCLIP);
  const auto tight = draw(RECT{4, 10, 296, 22}, 0);
  // Ink a player can see: an anti-aliased fringe of a few levels below the foot does not count.
  auto seen = [](COLORREF p) { return GetRValue(p) < 0xF0; };
  RECT ink;
  ASSERT_GT(loose->Count(seen, &ink), 100);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 22);
  EXPECT_EQ(tight->Count(seen), loose->Count(seen));
}

}  // namespace
