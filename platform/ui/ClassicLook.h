#pragma once
// The classic flat-and-bevelled look the controls and the system menu are drawn in. Every
// routine takes client rectangles of the target window and never writes outside the target's
// clip.

#include <string_view>

#include "platform/core/Types.h"
#include "platform/ui/PaintTarget.h"

namespace platform {

constexpr COLORREF kFaceColour = RGB(212, 208, 200);
constexpr COLORREF kHighlightColour = RGB(255, 255, 255);
constexpr COLORREF kShadowColour = RGB(128, 128, 128);
constexpr COLORREF kDarkShadowColour = RGB(64, 64, 64);
constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColour = RGB(128, 128, 128);
constexpr COLORREF kMenuHighlightColour = RGB(10, 36, 106);

class CClassicLook {
 public:
  explicit CClassicLook(const PaintTarget& target) : m_target(target) {}

  void Fill(const RECT& rc, COLORREF colour) const;
  void SetPixel(int x, int y, COLORREF colour) const;
  void HLine(int x0, int x1, int y, COLORREF colour) const;  // x0 inclusive, x1 exclusive
  void VLine(int x, int y0, int y1, COLORREF colour) const;
  // Alternate pixels of a and b, in a checkerboard fixed to the surface.
  void Dither(const RECT& rc, COLORREF a, COLORREF b) const;

  // The two-pixel button edge: raised (light outside top-left) or sunken (swapped).
  void ButtonEdge(const RECT& rc, bool sunken) const;
  // The etched frame of a group box: a shadow line with a highlight line one pixel inside.
  void EtchedFrame(const RECT& rc) const;

  const PaintTarget& Target() const { return m_target; }

 private:
  const PaintTarget& m_target;
};

// Text formats of DrawControlText.
constexpr UINT kTextLeft = 0x0000;
constexpr UINT kTextCentre = 0x0001;
constexpr UINT kTextVCentre = 0x0004;
constexpr UINT kTextNoPrefix = 0x0800;  // '&' is drawn, not taken as an access-key mark
constexpr UINT kTextWrap = 0x0010;      // several lines, broken between words (static text)

// Draws code page 932 text in the dialog font within `box` (client pixels of the target),
// clipped to box and target. A disabled caption is grey with a white copy one pixel lower
// right. The access-key mark '&' is left out and its letter underlined unless kTextNoPrefix.
void DrawControlText(const PaintTarget& target, const RECT& box, std::string_view text, UINT format, bool disabled,
                     COLORREF colour = kTextColour);
// The width and height the text takes in the dialog font.
SIZE MeasureControlText(std::string_view text, UINT format);

}  // namespace platform
