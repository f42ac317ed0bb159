#include "platform/ui/ClassicLook.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The part of a client rectangle that lies inside the target's clip, in surface pixels.
RECT Clipped(const PaintTarget& t, const RECT& client) {
  RECT s = t.ToSurface(client);
  RECT bounds{0, 0, t.surface.width, t.surface.height};
  RECT r{};
  IntersectRect(&r, &s, &t.clip);
  IntersectRect(&r, &r, &bounds);
  return r;
}

}  // namespace

void CClassicLook::Fill(const RECT& rc, COLORREF colour) const {
  const RECT r = Clipped(m_target, rc);
  if (IsRectEmpty(&r)) return;
  const std::uint32_t px = ToPixel(colour);
  // The erase of a whole window goes through here for every repaint: one row is filled,
  // the others are copies of it (the library's copy is the fastest loop there is).
  std::uint32_t* first =
      m_target.surface.pixels + static_cast<std::ptrdiff_t>(r.top) * m_target.surface.stride + r.left;
  std::fill(first, first + (r.right - r.left), px);
  const std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * sizeof(std::uint32_t);
  for (int y = r.top + 1; y < r.bottom; ++y) {
    std::memcpy(m_target.surface.pixels + static_cast<std::ptrdiff_t>(y) * m_target.surface.stride + r.left, first,
                bytes);
  }
}

void CClassicLook::SetPixel(int x, int y, COLORREF colour) const { Fill(RECT{x, y, x + 1, y + 1}, colour); }

void CClassicLook::HLine(int x0, int x1, int y, COLORREF colour) const { Fill(RECT{x0, y, x1, y + 1}, colour); }

void CClassicLook::VLine(int x, int y0, int y1, COLORREF colour) const { Fill(RECT{x, y0, x + 1, y1}, colour); }

void CClassicLook::Dither(const RECT& rc, COLORREF a, COLORREF b) const {
  const RECT r = Clipped(m_target, rc);
  const std::uint32_t pa = ToPixel(a);
  const std::uint32_t pb = ToPixel(b);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint32_t* row = m_target.surface.pixels + static_cast<std::ptrdiff_t>(y) * m_target.surface.stride;
    for (int x = r.left; x < r.right; ++x) row[x] = ((x + y) & 1) == 0 ? pa : pb;
  }
}

void CClassicLook::ButtonEdge(const RECT& rc, bool sunken) const {
  if (rc.right - rc.left < 4 || rc.bottom - rc.top < 4) return;
  const COLORREF outerLight = sunken ? kDarkShadowColour : kHighlightColour;
  const COLORREF innerLight = sunken ? kShadowColour : kFaceColour;
  const COLORREF outerDark = sunken ? kHighlightColour : kDarkShadowColour;
  const COLORREF innerDark = sunken ? kFaceColour : kShadowColour;
  // Top and left, outer then inner.
  HLine(rc.left, rc.right - 1, rc.top, outerLight);
  VLine(rc.left, rc.top, rc.bottom - 1, outerLight);
  HLine(rc.left + 1, rc.right - 2, rc.top + 1, innerLight);
  VLine(rc.left + 1, rc.top + 1, rc.bottom - 2, innerLight);
  // Bottom and right, outer then inner.
  HLine(rc.left, rc.right, rc.bottom - 1, outerDark);
  VLine(rc.right - 1, rc.top, rc.bottom, outerDark);
  HLine(rc.left + 1, rc.right - 1, rc.bottom - 2, innerDark);
  VLine(rc.right - 2, rc.top + 1, rc.bottom - 1, innerDark);
}

void CClassicLook::EtchedFrame(const RECT& rc) const {
  if (rc.right - rc.left < 2 || rc.bottom - rc.top < 2) return;
  const RECT outer{rc.left, rc.top, rc.right - 1, rc.bottom - 1};
  const RECT inner{rc.left + 1, rc.top + 1, rc.right, rc.bottom};
  // Highlight first, so the shadow lies over it where they meet.
  HLine(inner.left, inner.right, inner.top, kHighlightColour);
  HLine(inner.left, inner.right, inner.bottom - 1, kHighlightColour);
  VLine(inner.left, inner.top, inner.bottom, kHighlightColour);
  VLine(inner.right - 1, inner.top, inner.bottom, kHighlightColour);
  HLine(outer.left, outer.right, outer.top, kShadowColour);
  HLine(outer.left, outer.right, outer.bottom - 1, kShadowColour);
  VLine(outer.left, outer.top, outer.bottom, kShadowColour);
  VLine(outer.right - 1, outer.top, outer.bottom, kShadowColour);
}

}  // namespace platform
