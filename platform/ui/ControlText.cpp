// Control captions in the dialog font, through the drawing layer (which keeps the loaded
// face and its glyphs, so a CFont per caption costs next to nothing).

#include <array>

#include "platform/gdi/DC.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/Font.h"
#include "platform/ui/ClassicLook.h"

namespace platform {
namespace {

UINT ToDrawTextFormat(UINT format) {
  UINT dt = (format & kTextWrap) != 0 ? (DT_WORDBREAK | DT_EXPANDTABS) : (DT_SINGLELINE | DT_EXPANDTABS);
  if ((format & kTextCentre) != 0) dt |= DT_CENTER;
  if ((format & kTextVCentre) != 0 && (format & kTextWrap) == 0) dt |= DT_VCENTER;
  if ((format & kTextNoPrefix) != 0) dt |= DT_NOPREFIX;
  return dt;
}

}  // namespace

void DrawControlText(const PaintTarget& target, const RECT& box, std::string_view text, UINT format, bool disabled,
                     COLORREF colour) {
  if (text.empty()) return;
  CDC dc;
  if (!dc.AttachSurface(target.surface, target.clip, target.origin)) return;
  CFont font;
  font.CreatePointFont(kDialogFontPoints * 10, kDialogFontFace);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  const UINT dt = ToDrawTextFormat(format);
  const int length = static_cast<int>(text.size());
  if (disabled) {
    // The engraved look: a white copy one pixel lower right under the grey caption.
    RECT shifted = box;
    OffsetRect(&shifted, 1, 1);
    dc.SetTextColor(kHighlightColour);
    dc.DrawText(text.data(), length, &shifted, dt);
    dc.SetTextColor(kGrayTextColour);
  } else {
    dc.SetTextColor(colour);
  }
  RECT rc = box;
  dc.DrawText(text.data(), length, &rc, dt);
  dc.SelectObject(old);
}

SIZE MeasureControlText(std::string_view text, UINT format) {
  if (text.empty()) return SIZE{0, 0};
  // Selecting a font needs a surface; one pixel is enough to measure with.
  std::array<std::uint32_t, 1> pixel{};
  CDC dc;
  if (!dc.AttachSurface(Surface{pixel.data(), 1, 1, 1}, RECT{0, 0, 1, 1}, POINT{0, 0})) return SIZE{0, 0};
  CFont font;
  font.CreatePointFont(kDialogFontPoints * 10, kDialogFontFace);
  CFont* old = dc.SelectObject(&font);
  RECT rc{0, 0, 0, 0};
  dc.DrawText(text.data(), static_cast<int>(text.size()), &rc, ToDrawTextFormat(format) | DT_CALCRECT);
  dc.SelectObject(old);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace platform
