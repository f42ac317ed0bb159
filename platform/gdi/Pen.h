#pragma once
// A pen: outline colour, width and style of Rectangle and LineTo.

#include "platform/gdi/GdiObject.h"

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // PS_SOLID or PS_NULL; a width of 0 or less means one pixel.
  BOOL CreatePen(int style, int width, COLORREF colour);
  operator HPEN() const { return m_hObject; }  // NOLINT
};
