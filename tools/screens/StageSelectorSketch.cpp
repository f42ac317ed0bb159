/*
 * Paints the stage selector by hand with filled rectangles, single pixels and text.
 * DrawStageSelector selects the dialog font, draws the group frame and its caption, then has
 * Button draw the five stage buttons over it. The buttons rely on the font still being selected in
 * the device context.
 */
#include "tools/screens/StageSelectorSketch.h"

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/Font.h"

namespace screens {
namespace {

constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(64, 64, 64);
constexpr COLORREF kText = RGB(0, 0, 0);

// The end coordinate is exclusive, as in a RECT: x0 = 0 and x1 = 10 fill pixels 0 to 9.
void HLine(CDC* dc, int x0, int x1, int y, COLORREF c) { dc->FillSolidRect(x0, y, x1 - x0, 1, c); }
void VLine(CDC* dc, int x, int y0, int y1, COLORREF c) { dc->FillSolidRect(x, y0, 1, y1 - y0, c); }

void Button(CDC* dc, RECT r, const char* caption, bool checked, bool enabled) {
  // A raised button is light at the top left and dark at the bottom right; a checked one swaps the
  // two, so it looks pressed in.
  const COLORREF outerTL = checked ? kDarkShadow : kHighlight;
  const COLORREF innerTL = checked ? kShadow : kFace;
  const COLORREF outerBR = checked ? kHighlight : kDarkShadow;
  const COLORREF innerBR = checked ? kFace : kShadow;
  dc->FillSolidRect(&r, kFace);
  if (checked) {
    // A checked button's face is dithered white and face.
    for (int y = r.top + 2; y < r.bottom - 2; ++y) {
      for (int x = r.left + 2; x < r.right - 2; ++x) {
        if (((x + y) & 1) == 0) dc->SetPixel(x, y, kHighlight);
      }
    }
  }
  // Order matters at the corners: the bottom and right edges are drawn last and take the pixels
  // they share with the top and left ones.
  HLine(dc, r.left, r.right, r.top, outerTL);
  VLine(dc, r.left, r.top, r.bottom, outerTL);
  HLine(dc, r.left + 1, r.right - 1, r.top + 1, innerTL);
  VLine(dc, r.left + 1, r.top + 1, r.bottom - 1, innerTL);
  HLine(dc, r.left, r.right, r.bottom - 1, outerBR);
  VLine(dc, r.right - 1, r.top, r.bottom, outerBR);
  HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, innerBR);
  VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, innerBR);
  RECT text = r;
  // The caption moves one pixel right and down with the pressed face.
  if (checked) OffsetRect(&text, 1, 1);
  dc->SetBkMode(TRANSPARENT);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!enabled) {
    // Disabled text looks engraved: a white copy one pixel right and down, with the grey text
    // drawn over it.
    RECT shadow = text;
    OffsetRect(&shadow, 1, 1);
    dc->SetTextColor(kHighlight);
    dc->DrawText(caption, -1, &shadow, kFormat);
    dc->SetTextColor(kShadow);
  } else {
    dc->SetTextColor(kText);
  }
  dc->DrawText(caption, -1, &text, kFormat);
}

}  // namespace

void DrawStageSelector(CDC* pDC, const MainDialogLayout& layout, int checked, int enabled) {
  CFont font;
  // CreatePointFont takes tenths of a point, so 9 points would be passed as 90.
  font.CreatePointFont(platform::kDialogFontPoints * 10, platform::kDialogFontFace);
  CFont* old = pDC->SelectObject(&font);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);

  // The group box: an etched frame whose top line runs through the middle of the caption.
  const RECT g = layout.stageGroup;
  const int top = g.top + tm.tmHeight / 2;
  // Each side is a grey line with a white one directly below or to the right of it, which gives
  // the etched groove.
  HLine(pDC, g.left, g.right - 1, top, kShadow);
  HLine(pDC, g.left + 1, g.right - 1, top + 1, kHighlight);
  VLine(pDC, g.left, top, g.bottom - 1, kShadow);
  VLine(pDC, g.left + 1, top + 1, g.bottom - 2, kHighlight);
  HLine(pDC, g.left, g.right, g.bottom - 2, kShadow);
  HLine(pDC, g.left, g.right, g.bottom - 1, kHighlight);
  VLine(pDC, g.right - 2, top, g.bottom - 1, kShadow);
  VLine(pDC, g.right - 1, top, g.bottom, kHighlight);
  const char* caption = "\x83\x58\x83\x65\x81\x5B\x83\x57";  // ステージ
  const SIZE extent = pDC->GetTextExtent(caption, -1);
  // Clears a gap in the top line for the caption, two pixels wider than the text on either side:
  // the gap starts at 7 and the text at 9.
  pDC->FillSolidRect(g.left + 7, g.top, extent.cx + 4, tm.tmHeight, kFace);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(kText);
  pDC->TextOut(g.left + 9, g.top, caption, -1);

  const char* labels[5] = {"1", "2", "3", "4", "5"};
  // With checked = 2 and enabled = 3, buttons 1 to 3 are live and button 3 is pressed.
  for (int i = 0; i < 5; ++i) Button(pDC, layout.stages[i], labels[i], i == checked, i < enabled);
  // The old font goes back before the local one is destroyed, as a font must not be deleted while
  // selected.
  pDC->SelectObject(old);
}

}  // namespace screens
