#pragma once
// A solid brush: the interior of Rectangle, FillRect and PATCOPY.

#include "platform/gdi/GdiObject.h"

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  BOOL CreateSolidBrush(COLORREF colour);
  operator HBRUSH() const { return m_hObject; }  // NOLINT
};
