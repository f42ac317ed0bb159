#include "platform/gdi/SolidAreas.h"

#include <algorithm>

namespace platform {
namespace {

template <class R>
long long AreaOf(const R& r) {
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

template <class A, class B>
bool Overlap(const A& a, const B& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void CSolidAreas::Forget(const RECT& rect) {
  if (AreaOf(rect) == 0) return;
  // An area the rectangle cuts leaves up to four pieces: the rows above and below it, and
  // the parts left and right of it on its rows. The others stay as they are.
  Area pieces[4 * kMaxAreas];
  int nPieces = 0;
  auto piece = [&](LONG l, LONG t, LONG r, LONG b, std::uint32_t colour) {
    const Area p{l, t, r, b, colour};
    if (AreaOf(p) >= kMinArea) pieces[nPieces++] = p;
  };
  for (int i = 0; i < m_nCount;) {
    const Area a = m_areas[static_cast<std::size_t>(i)];
    if (!Overlap(a, rect)) {
      ++i;
      continue;
    }
    m_areas[static_cast<std::size_t>(i)] = m_areas[static_cast<std::size_t>(--m_nCount)];
    const LONG top = std::max(a.top, rect.top);
    const LONG bottom = std::min(a.bottom, rect.bottom);
    piece(a.left, a.top, a.right, rect.top, a.colour);
    piece(a.left, rect.bottom, a.right, a.bottom, a.colour);
    piece(a.left, top, rect.left, bottom, a.colour);
    piece(rect.right, top, a.right, bottom, a.colour);
  }
  if (m_nCount + nPieces > kMaxAreas) {
    // Too many: the largest pieces are the ones worth knowing.
    std::sort(pieces, pieces + nPieces, [](const Area& x, const Area& y) { return AreaOf(x) > AreaOf(y); });
  }
  for (int i = 0; i < nPieces; ++i) Add(pieces[i]);
}

void CSolidAreas::Filled(const RECT& rect, std::uint32_t colour) {
  if (AreaOf(rect) == 0) return;
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (a.colour == colour && a.left <= rect.left && a.top <= rect.top && a.right >= rect.right &&
        a.bottom >= rect.bottom) {
      return;  // known already
    }
  }
  Forget(rect);
  if (AreaOf(rect) >= kMinArea) Add(Area{rect.left, rect.top, rect.right, rect.bottom, colour});
}

void CSolidAreas::Add(const Area& area) {
  if (m_nCount < kMaxAreas) {
    m_areas[static_cast<std::size_t>(m_nCount++)] = area;
    return;
  }
  auto smallest = std::min_element(m_areas.begin(), m_areas.end(),
                                   [](const Area& x, const Area& y) { return AreaOf(x) < AreaOf(y); });
  if (AreaOf(*smallest) < AreaOf(area)) *smallest = area;
}

RECT CSolidAreas::KnownPart(const RECT& rect, std::uint32_t colour) const {
  RECT best{};
  long long bestArea = 0;
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (a.colour != colour || !Overlap(a, rect)) continue;
    const RECT part{std::max(a.left, rect.left), std::max(a.top, rect.top), std::min(a.right, rect.right),
                    std::min(a.bottom, rect.bottom)};
    if (AreaOf(part) > bestArea) {
      best = part;
      bestArea = AreaOf(part);
    }
  }
  return best;
}

}  // namespace platform
