// The text operations of CDC: DrawText, TextOut, extents and metrics.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DcImpl.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/RasterOps.h"

using platform::DcImpl;
using platform::FontStrike;
using platform::Glyph;
using platform::Surface;

namespace {

constexpr char32_t kTab = U'\t';

struct Line {
  std::u32string text;
  std::vector<bool> underlined;  // the access-key character of a prefix
  std::vector<const Glyph*> glyphs;
  int width = 0;
};

// The lower bound of 1 keeps the divisions by the tab width defined when the average width is 0.
int TabWidth(const FontStrike& strike) { return std::max(1, 8 * strike.Metrics().aveCharWidth); }

// Advances of one line; tabs stop at multiples of eight average characters when expanded.
void Measure(const FontStrike& strike, Line& line, bool expandTabs) {
  // One glyph pointer per character: drawing later indexes glyphs, text and underlined with the
  // same i.
  line.glyphs.resize(line.text.size());
  strike.GetGlyphs(line.text.data(), line.text.size(), line.glyphs.data());
  int x = 0;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    if (expandTabs && line.text[i] == kTab) {
      const int tab = TabWidth(strike);
      // Goes to the next stop strictly beyond x, so a tab always advances: with stops every 48,
      // both x = 50 and x = 48 exactly lead to 96.
      x = (x / tab + 1) * tab;
    } else {
      x += line.glyphs[i]->advance;
    }
  }
  line.width = x;
}

// Prefix processing: "&x" underlines x, "&&" is one "&", a lone "&" at the end vanishes.
void StripPrefixes(const std::u32string& in, std::u32string& out, std::vector<bool>& underlined) {
  // Both outputs grow by one entry per character kept, so they stay index for index alike.
  // "A&&B&C" becomes "A&BC" with only the C marked.
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == U'&') {
      if (i + 1 >= in.size()) break;
      ++i;
      out.push_back(in[i]);
      underlined.push_back(in[i] != U'&');
      continue;
    }
    out.push_back(in[i]);
    underlined.push_back(false);
  }
}

// Splits at line ends (unless single line), then wraps at blanks to the rectangle's width.
std::vector<Line> LayOut(const FontStrike& strike, const std::u32string& text, UINT format, int maxWidth) {
  std::u32string chars;
  std::vector<bool> marks;
  if (format & DT_NOPREFIX) {
    chars = text;
    marks.assign(text.size(), false);
  } else {
    StripPrefixes(text, chars, marks);
  }
  const bool expandTabs = (format & DT_EXPANDTABS) != 0;
  std::vector<Line> lines;
  // Takes the half-open range from..to of the stripped text together with its marks and measures
  // it at once, so each stored line already has its glyphs and width.
  auto push = [&](std::size_t from, std::size_t to) {
    Line line;
    line.text.assign(chars.begin() + static_cast<std::ptrdiff_t>(from),
                     chars.begin() + static_cast<std::ptrdiff_t>(to));
    line.underlined.assign(marks.begin() + static_cast<std::ptrdiff_t>(from),
                           marks.begin() + static_cast<std::ptrdiff_t>(to));
    Measure(strike, line, expandTabs);
    lines.push_back(std::move(line));
  };
  if (format & DT_SINGLELINE) {
    // Line ends are not looked for here; they stay in the one line as ordinary characters.
    push(0, chars.size());
    return lines;
  }
  std::size_t start = 0;
  // Running i up to and including size() makes the end of the text close the last line. Empty text
  // therefore gives one empty line, and "A\n" gives two, the second empty.
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i < chars.size() && chars[i] != U'\n' && chars[i] != U'\r') continue;
    if (!(format & DT_WORDBREAK)) {
      push(start, i);
    } else {
      // Greedy wrap at blanks; a word wider than the box stays whole and is clipped.
      std::size_t lineStart = start;
      // Each round emits one line. With glyphs 10 wide and a box of 45, "aa bb cc" passes 45 at
      // the second b, goes back to the first blank and emits "aa"; the next round starts at "bb".
      // The start moves past the blank each time, so the loop ends.
      while (true) {
        std::size_t lastBreak = std::u32string::npos;
        int x = 0;
        std::size_t j = lineStart;
        std::vector<const Glyph*> glyphs(i - lineStart);
        strike.GetGlyphs(chars.data() + lineStart, i - lineStart, glyphs.data());
        for (; j < i; ++j) {
          // Noted before the width test, so a blank that itself crosses the edge becomes the break
          // and the word in front of it stays on this line.
          if (chars[j] == U' ') lastBreak = j;
          x += glyphs[j - lineStart]->advance;
          if (x > maxWidth && lastBreak != std::u32string::npos) break;
        }
        // The rest fits, or holds no blank to break at, and becomes the last line of this
        // paragraph.
        if (j >= i) {
          push(lineStart, i);
          break;
        }
        // The blank broken at belongs to neither line, so it adds nothing to the width used for
        // centring or right alignment.
        push(lineStart, lastBreak);
        lineStart = lastBreak + 1;
      }
    }
    // Steps over the second half of a CR LF pair, which would otherwise add an empty line. A lone
    // CR or LF also ends a line.
    if (i < chars.size() && chars[i] == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  return lines;
}

void FillBox(const Surface& s, RECT box, const RECT& clip, std::uint32_t px) {
  IntersectRect(&box, &box, &clip);
  platform::FillBox(s, box, px);
}

// Each glyph of a line but its tabs, with the pen position it is drawn at.
template <class Visit>
void ForEachGlyph(const FontStrike& strike, const Line& line, int x, bool expandTabs, Visit visit) {
  // Must advance exactly as Measure does, or the background and alignment, which use line.width,
  // would not match the glyphs. Tab stops count from the line's own start: with x = 100, stops
  // every 48 and the pen at 150, the next position is 196.
  int penX = x;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const Glyph& g = *line.glyphs[i];
    if (expandTabs && line.text[i] == kTab) {
      const int tab = TabWidth(strike);
      penX = x + ((penX - x) / tab + 1) * tab;
      continue;
    }
    visit(i, g, penX);
    penX += g.advance;
  }
}

// One line with its top-left corner at (x, y) in surface pixels.
void DrawLine(const DcImpl& dc, const FontStrike& strike, const Line& line, int x, int y, const RECT& clip,
              bool expandTabs) {
  const platform::FontMetrics& m = strike.Metrics();
  // The caller gives the top of the line, while glyphs and underline are placed from the baseline,
  // ascent rows further down.
  const int baseline = y + m.ascent;
  // A fourteenth of the em height, at least one row: 12 gives 1, 28 gives 2.
  const int thickness = std::max(1, m.emHeight / 14);
  // Everything below is cut to the clip.
  const Surface s = dc.Target();
  const std::uint32_t colour = platform::ToPixel(dc.textColour);
  // The whole line's background goes down before any glyph, so it cannot cover parts of glyphs
  // that reach beyond their own advance.
  if (dc.bkMode == OPAQUE) FillBox(s, RECT{x, y, x + line.width, y + m.height}, clip, platform::ToPixel(dc.bkColour));
  ForEachGlyph(strike, line, x, expandTabs, [&](std::size_t i, const Glyph& g, int penX) {
    // Top-left corner of the glyph's image: left is counted from the pen position, top upwards
    // from the baseline. With the baseline at row 30 and top = 8, the image starts at row 22.
    const int gx = penX + g.left;
    const int gy = baseline - g.top;
    const int x0 = std::max(gx, static_cast<int>(clip.left)), x1 = std::min(gx + g.width, static_cast<int>(clip.right));
    const int y0 = std::max(gy, static_cast<int>(clip.top)),
              y1 = std::min(gy + g.height, static_cast<int>(clip.bottom));
    for (const Glyph::Run& run : g.runs) {
      const int py = gy + run.row;
      if (py < y0) continue;
      // Leaving the loop here relies on the runs being ordered by rising row; the test above only
      // skips rows over the clip.
      if (py >= y1) break;
      // The run's visible columns a..b-1 in surface pixels. With gx = 5, a run at 2 of length 6
      // and the clip starting at 9, a = 9 and b = 13.
      const int a = std::max(gx + run.x, x0), b = std::min(gx + run.x + run.length, x1);
      if (a >= b) continue;
      std::uint32_t* row = s.Row(py);
      // Coverage is stored row by row, g.width entries each, so a - gx turns the surface column
      // back into a glyph column. A run cut on the left thus starts reading further in, at column
      // 4 in the example above.
      platform::BlendRun(row + a, g.coverage.data() + static_cast<std::size_t>(run.row) * g.width + (a - gx), b - a,
                         colour);
    }
    // Spans the full advance rather than the inked part, starting one row below the baseline.
    if (line.underlined[i])
      FillBox(s, RECT{penX, baseline + 1, penX + g.advance, baseline + 1 + thickness}, clip, colour);
  });
}

// Text positions are worked out in 64 bits and brought back into a range where adding a
// glyph's size cannot overflow.
int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); }

// Null for a null context too, so a caller that has tested the strike may use dc without another
// check.
const FontStrike* StrikeOf(const DcImpl* dc) {
  return (dc != nullptr && dc->font != nullptr) ? dc->font->strike : nullptr;
}

// count is in bytes of code page 932, not characters: a double-byte character takes two. A
// non-negative count is used as given, without looking for a NUL.
std::u32string Decode(LPCSTR text, int count) {
  if (text == nullptr) return {};
  const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
  return platform::cp932::ToUtf32(std::string_view(text, length));
}

}  // namespace

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  DcImpl* dc = Impl();
  const FontStrike* strike = StrikeOf(dc);
  if (strike == nullptr || rect == nullptr || text == nullptr || count < -1) return 0;
  const platform::FontMetrics& m = strike->Metrics();
  const std::u32string decoded = Decode(text, count);
  const bool single = (format & DT_SINGLELINE) != 0;
  const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
  // Only the wrapping uses this width; lines wider than the box are kept and cut when drawn.
  const std::vector<Line> lines = LayOut(*strike, decoded, format, Clamp(rectWidth));
  int maxWidth = 0;
  for (const Line& line : lines) maxWidth = std::max(maxWidth, line.width);
  const int textHeight = static_cast<int>(lines.size()) * m.height;

  // Comes before the test for empty text, so measuring an empty string gives zero width and the
  // height of one line. Left and top stay as they were.
  if (format & DT_CALCRECT) {
    rect->right = Clamp(static_cast<long long>(rect->left) + maxWidth);
    rect->bottom = Clamp(static_cast<long long>(rect->top) + textHeight);
    return textHeight;
  }
  if (decoded.empty()) return 0;

  long long top = rect->top;
  // Vertical placement applies to single-line text only. A 12-high line in a box from 10 to 40
  // starts at 10 + (30 - 12) / 2 = 19; text taller than the box sticks out at both ends.
  if (single && (format & DT_VCENTER)) {
    top = rect->top + (static_cast<long long>(rect->bottom) - rect->top - m.height) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    top = static_cast<long long>(rect->bottom) - m.height;
  }
  // Clip() is in surface pixels and rect is logical, so the box needs the origin added before the
  // two are intersected. DT_NOCLIP drops only the box; the context's own clip still holds.
  RECT clip = dc->Clip();
  if (!(format & DT_NOCLIP)) {
    const RECT box{Clamp(static_cast<long long>(rect->left) + dc->origin.x),
                   Clamp(static_cast<long long>(rect->top) + dc->origin.y),
                   Clamp(static_cast<long long>(rect->right) + dc->origin.x),
                   Clamp(static_cast<long long>(rect->bottom) + dc->origin.y)};
    IntersectRect(&clip, &clip, &box);
  }
  // An empty clip skips the drawing but not the result, which is computed from the layout alone.
  if (!IsRectEmpty(&clip)) {
    long long y = top;
    for (const Line& line : lines) {
      long long x = rect->left;
      if (format & DT_CENTER) {
        x = rect->left + (rectWidth - line.width) / 2;
      } else if (format & DT_RIGHT) {
        x = static_cast<long long>(rect->right) - line.width;
      }
      DrawLine(*dc, *strike, line, Clamp(x + dc->origin.x), Clamp(y + dc->origin.y), clip,
               (format & DT_EXPANDTABS) != 0);
      y += m.height;
    }
  }
  // Measured from the rectangle's top to the bottom of the text, so the offset from vertical
  // alignment counts: in the example above, 9 + 12 = 21.
  return Clamp(top - rect->top + textHeight);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
  DcImpl* dc = Impl();
  const FontStrike* strike = StrikeOf(dc);
  if (strike == nullptr || text == nullptr || count < -1) return FALSE;
  Line line;
  line.text = Decode(text, count);
  // DrawLine reads a mark for each glyph, so the marks must be as long as the text even when
  // nothing is underlined.
  line.underlined.assign(line.text.size(), false);
  // Tabs are not expanded, here or in the DrawLine call below; the two flags must agree for the
  // background to fit the text.
  Measure(*strike, line, false);
  const RECT clip = dc->Clip();
  if (!IsRectEmpty(&clip)) {
    DrawLine(*dc, *strike, line, Clamp(static_cast<long long>(x) + dc->origin.x),
             Clamp(static_cast<long long>(y) + dc->origin.y), clip, false);
  }
  return TRUE;
}

// Empty text still has the font's full height with zero width; a zero height means bad arguments
// or no font. The marks stay unset because nothing is drawn.
SIZE CDC::GetTextExtent(LPCSTR text, int count) const {
  const FontStrike* strike = StrikeOf(Impl());
  if (strike == nullptr || text == nullptr || count < -1) return SIZE{};
  Line line;
  line.text = Decode(text, count);
  Measure(*strike, line, false);
  return SIZE{line.width, strike->Metrics().height};
}

SIZE CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  if (metrics == nullptr) return FALSE;
  *metrics = TEXTMETRIC{};
  const FontStrike* strike = StrikeOf(Impl());
  // The structure has been zeroed by now, so a failure here leaves zeros, as do the members not
  // filled in below on success.
  if (strike == nullptr) return FALSE;
  const platform::FontMetrics& m = strike->Metrics();
  metrics->tmHeight = m.height;
  metrics->tmAscent = m.ascent;
  metrics->tmDescent = m.descent;
  metrics->tmInternalLeading = m.internalLeading;
  metrics->tmExternalLeading = m.externalLeading;
  metrics->tmAveCharWidth = m.aveCharWidth;
  metrics->tmMaxCharWidth = m.maxCharWidth;
  metrics->tmWeight = m.weight;
  return TRUE;
}
