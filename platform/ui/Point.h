#pragma once
// CPoint: the point the mouse handlers receive (client coordinates of the receiver).
//   void CGameDlg::OnLButtonUp(UINT nFlags, CPoint point) { if (m_board.HitStart(point)) ... }
// It is a POINT, so it passes wherever a POINT or LPPOINT is asked for.

#include "platform/core/Types.h"

class CPoint : public POINT {
 public:
  constexpr CPoint() = default;
  constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
  constexpr CPoint(POINT pt) : POINT(pt) {}  // NOLINT: implicit like the original
  // Unpacks the signed 16-bit halves of a mouse message's parameter.
  explicit CPoint(LPARAM packed)
      : POINT{static_cast<short>(packed & 0xFFFF), static_cast<short>((packed >> 16) & 0xFFFF)} {}

  friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};
