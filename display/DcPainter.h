#pragma once
// The two shapes everything on the title screen and the board is made of: a rectangle with
// a one-pixel outline in one colour and an inside in another, and one line of text centred
// in a rectangle. A drawing routine opens one painter on its surface, draws a few shapes and
// drops it; nothing is kept between calls.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDC;

class CDcPainter {
 public:
  // bXorMode draws every rectangle with the XOR pen; the game's own drawing always passes 0.
  CDcPainter(CDC* pDC, BOOL bXorMode);
  virtual ~CDcPainter();
  CDcPainter(const CDcPainter&) = delete;
  CDcPainter& operator=(const CDcPainter&) = delete;

  // Outline on columns left and right - 1 and rows top and bottom - 1, inside in
  // brushColour; column right and row bottom stay untouched. Leaves the mix mode copy-pen.
  void DrawFramedRect(RECT rect, COLORREF penColour, COLORREF brushColour);
  // pointSize in tenths of a point, centred both ways on one line, cut to the rectangle.
  // Leaves the background mode transparent.
  void DrawLabel(RECT rect, CString text, int pointSize, COLORREF textColour);

 protected:
  CDC* m_pDC;
  BOOL m_bXorMode;
};
