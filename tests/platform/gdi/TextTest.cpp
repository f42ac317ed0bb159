#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/gdi/FontEngine.h"
#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;
using gditest::kGothic;

constexpr COLORREF kBg = 0x000000;
constexpr COLORREF kInk = 0x0000D1E5;
constexpr UINT kLabel = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Draws one label as the game does and returns the canvas.
struct Label {
  Label(int w, int h, const char* text, int tenths, UINT format = kLabel, RECT rect = RECT{-1, -1, -1, -1})
      : canvas(w, h, kBg) {
    font.CreatePointFont(tenths, kGothic);
    CFont* old = canvas.DC()->SelectObject(&font);
    canvas.DC()->SetTextColor(kInk);
    canvas.DC()->SetBkMode(TRANSPARENT);
    box = rect.left == -1 ? RECT{0, 0, w, h} : rect;
    height = canvas.DC()->DrawText(text, -1, &box, format);
    canvas.DC()->SelectObject(old);
  }
  Canvas canvas;
  CFont font;
  RECT box;
  int height = 0;
};

TEST(DrawText, CentresTheLabelBothWays) {
  for (const char* text : {"Start", "Exit", "Stop", "Ringleaper", "\x8A\xAE\x90\xAC!!" /* 完成!! */}) {
    Label l(300, 100, text, 200);
    RECT ink;
    ASSERT_GT(l.canvas.CountNot(kBg, &ink), 20) << text;
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 150.0, 3.0) << text;
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 50.0, 6.0) << text;
  }
}

TEST(DrawText, AntiAliasedEdgesBlendTheTextColourIntoTheBackground) {
  Label l(200, 60, "Ringleaper", 200);
  const int full = l.canvas.Count([](COLORREF p) { return p == kInk; });
  const int partial = l.canvas.Count([](COLORREF p) {
    // A blend of the ink over black keeps the ink's proportions.
    return p != kInk && p != kBg && GetBValue(p) == 0 && GetRValue(p) >= GetGValue(p) && GetRValue(p) < GetRValue(kInk);
  });
  EXPECT_GT(full, 10);
  EXPECT_GT(partial, 10);
  EXPECT_EQ(l.canvas.Count([](COLORREF p) { return GetBValue(p) != 0; }), 0);
}

TEST(DrawText, ALabelWiderThanItsRectangleIsCutAtBothSides) {
  const RECT rect{40, 10, 80, 50};
  Label l(120, 60, "Ringleaper Ringleaper", 200, kLabel, rect);
  RECT ink;
  ASSERT_GT(l.canvas.CountNot(kBg, &ink), 0);
  EXPECT_GE(ink.left, rect.left);
  EXPECT_LE(ink.right, rect.right);
  EXPECT_LE(ink.left, rect.left + 2);  // ink reaches both edges: centred and cut
  EXPECT_GE(ink.right, rect.right - 2);
}

TEST(DrawText, EmptyTextAndEmptyRectanglesDrawNothing) {
  EXPECT_EQ(Label(50, 20, "", 200).canvas.CountNot(kBg), 0);
  EXPECT_EQ(Label(50, 20, "Stop", 200, kLabel, RECT{10, 10, 10, 30}).canvas.CountNot(kBg), 0);
  EXPECT_EQ(Label(50, 20, "Stop", 200, kLabel, RECT{30, 10, 10, 30}).canvas.CountNot(kBg), 0);
}

TEST(DrawText, PrefixUnderlinesTheAccessKeyUnlessNoPrefix) {
  Label plain(100, 30, "A", 90, DT_LEFT | DT_SINGLELINE, RECT{0, 0, 100, 30});
  Label prefixed(100, 30, "&A", 90, DT_LEFT | DT_SINGLELINE, RECT{0, 0, 100, 30});
  Label literal(100, 30, "&A", 90, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, RECT{0, 0, 100, 30});
  RECT a, u, n;
  plain.canvas.CountNot(kBg, &a);
  prefixed.canvas.CountNot(kBg, &u);
  literal.canvas.CountNot(kBg, &n);
  EXPECT_GT(u.bottom, a.bottom);  // the underline sits below the letter
  EXPECT_EQ(u.left, a.left);
  EXPECT_GT(n.right, a.right + 3);  // "&" drawn as well

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont font;
  font.CreatePointFont(90, kGothic);
  CFont* old = dc.SelectObject(&font);
  RECT amp{0, 0, 0, 0}, one{0, 0, 0, 0};
  dc.DrawText("a&&b", -1, &amp, DT_CALCRECT | DT_SINGLELINE);
  dc.DrawText("a&b", -1, &one, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(amp.right, one.right);
  EXPECT_EQ(amp.right, dc.GetTextExtent("a&b", 3).cx);
  dc.SelectObject(old);
}

TEST(DrawText, CalcRectMeasuresLinesAndOpaqueFillsTheBackground) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont font;
  font.CreatePointFont(90, platform::kDialogFontFace);
  CFont* old = dc.SelectObject(&font);
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 12);
  RECT r{5, 5, 5, 5};
  EXPECT_EQ(dc.DrawText("one\ntwo\r\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(r.bottom - r.top, 3 * tm.tmHeight);
  EXPECT_EQ(r.right - r.left, dc.GetTextExtent("three", 5).cx);
  RECT wrap{0, 0, dc.GetTextExtent("one two", 7).cx, 0};
  dc.DrawText("one two three", -1, &wrap, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(wrap.bottom, 2 * tm.tmHeight);
  dc.SelectObject(old);

  Canvas c(60, 30, kBg);
  CFont* old2 = c.DC()->SelectObject(&font);
  c.DC()->SetBkColor(0x00FF00);
  c.DC()->SetBkMode(OPAQUE);
  c.DC()->TextOut(2, 2, "ab", 2);
  EXPECT_EQ(c.At(2, 2), 0x00FF00u);
  const SIZE ext = c.DC()->GetTextExtent("ab", 2);
  EXPECT_EQ(c.At(2 + ext.cx, 2), kBg);
  c.DC()->SelectObject(old2);
}

TEST(Fonts, PointSizesBecomePixelsAtNinetySixDpiAndFacesLoadOnce) {
  const struct {
    int tenths;
    LONG pixels;
  } cases[] = {{90, -12}, {200, -27}, {300, -40}, {400, -53}};
  for (const auto& k : cases) {
    CFont f;
    ASSERT_TRUE(f.CreatePointFont(k.tenths, kGothic));
    LOGFONT lf;
    ASSERT_TRUE(f.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, k.pixels) << k.tenths;
  }
  const int before = platform::LoadedFaceCount();
  for (int i = 0; i < 200; ++i) {
    CFont f;
    f.CreatePointFont(200 + (i % 3) * 100, kGothic);
  }
  EXPECT_EQ(platform::LoadedFaceCount(), before);
  EXPECT_NE(platform::ResolveFaceFile(kGothic), "");
}

// The classic proportional names land on a proportional face, the others on a fixed-width
// one: the dialog's measurements depend on which. A face is proportional when "i" and "W"
// advance differently.
TEST(Fonts, ProportionalNamesGetAProportionalFaceAndTheOthersAFixedWidthOne) {
  const struct {
    const char* name;
    bool proportional;
  } cases[] = {
      {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", true},  // ＭＳ Ｐゴシック
      {"MS PGothic", true},
      {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", false},  // ＭＳ ゴシック
      {"MS Gothic", false},
  };
  for (const auto& k : cases) {
    CFont f;
    ASSERT_TRUE(f.CreatePointFont(90, k.name));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&f);
    const SIZE narrow = dc.GetTextExtent("iiii", 4);
    const SIZE wide = dc.GetTextExtent("WWWW", 4);
    dc.SelectObject(old);
    EXPECT_EQ(narrow.cx != wide.cx, k.proportional) << k.name << " -> " << platform::ResolveFaceFile(k.name);
  }
}

TEST(Fonts, UnknownFacesAndFilesThatAreNoFontsCrashNothing) {
  // fontconfig substitutes an unknown name; whatever it picks must draw the labels.
  Canvas c(200, 60, kBg);
  CFont f;
  f.CreatePointFont(200, "No Such Face \x82\xA0");
  CFont* old = c.DC()->SelectObject(&f);
  c.DC()->SetTextColor(kInk);
  RECT r{0, 0, 200, 60};
  c.DC()->DrawText("Stop", -1, &r, kLabel);
  c.DC()->SelectObject(old);
  EXPECT_GT(c.CountNot(kBg), 0);

  const auto path = std::filesystem::temp_directory_path() / "ringleaper-not-a-font.ttf";
  std::ofstream(path) << "this is not a font";
  EXPECT_EQ(platform::StrikeFromFile(path.string(), 0, 12, false, false), nullptr);
  EXPECT_EQ(platform::StrikeFromFile("missing/file.ttf", 0, 12, false, false), nullptr);
  std::filesystem::remove(path);

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  RECT none{0, 0, 10, 10};
  EXPECT_EQ(dc.DrawText(nullptr, 5, &none, kLabel), 0);
  EXPECT_EQ(dc.DrawText("x", -7, &none, kLabel), 0);
  EXPECT_EQ(dc.DrawText("x", 1, nullptr, kLabel), 0);
}

TEST(Fonts, TwoThreadsLoadingAndDrawingShareTheCachesSafely) {
  // The caches are process-wide; drawing on two surfaces at once must give each the same
  // pixels it gets alone.
  auto draw = [](int tenths, const char* text) {
    Label l(160, 60, text, tenths);
    return l.canvas.CountNot(kBg);
  };
  const int alone = draw(330, "\x8A\xAE\x90\xAC 33");
  int counts[2] = {};
  std::thread a([&] {
    for (int i = 0; i < 20; ++i) counts[0] = draw(330, "\x8A\xAE\x90\xAC 33");
  });
  std::thread b([&] {
    for (int i = 0; i < 20; ++i) counts[1] = draw(350 + i, "\x90\xAC\x8A\xAE 35");
  });
  a.join();
  b.join();
  EXPECT_EQ(counts[0], alone);
  EXPECT_GT(counts[1], 0);
}

}  // namespace
