#pragma once
// The pen and brush of one framed rectangle. The painter creates them and selects them in;
// the scope's end puts the surface's previous pen and brush back, deletes its own, and
// leaves the surface in copy-pen mode whatever it was before.

#include "platform/core/Types.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"

class CDC;

class CPenBrushScope {
 public:
  // With bXorMode set, the surface draws with the XOR pen until the scope ends.
  CPenBrushScope(CDC* pDC, BOOL bXorMode);
  virtual ~CPenBrushScope();
  CPenBrushScope(const CPenBrushScope&) = delete;
  CPenBrushScope& operator=(const CPenBrushScope&) = delete;

  CBrush* m_pOldBrush = nullptr;
  CPen* m_pOldPen = nullptr;
  CBrush m_brush;
  CPen m_pen;
  CDC* m_pDC;
};
