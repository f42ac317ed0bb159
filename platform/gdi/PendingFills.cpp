#include "platform/gdi/PendingFills.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/PixelLoop.h"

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

RINGLEAPER_PIXEL_LOOP void FillPixels(const Surface& s, const RECT& box, std::uint32_t px) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  const int width = box.right - box.left;
  const int rows = box.bottom - box.top;
  std::uint32_t* row = s.Row(box.top) + box.left;
  if (width == 1) {
    // A frame's side, where a vector loop's set-up would cost the most.
    for (int y = 0; y < rows; ++y, row += s.stride) *row = px;
    return;
  }
  if (width < 8) {
    for (int y = 0; y < rows; ++y, row += s.stride) {
      for (int i = 0; i < width; ++i) row[i] = px;
    }
    return;
  }
  Pixels8 v;
  for (int k = 0; k < 8; ++k) v[k] = px;
  for (int y = 0; y < rows; ++y, row += s.stride) {
    int i = 0;
    for (; i + 32 <= width; i += 32) {
      std::memcpy(row + i, &v, sizeof v);
      std::memcpy(row + i + 8, &v, sizeof v);
      std::memcpy(row + i + 16, &v, sizeof v);
      std::memcpy(row + i + 24, &v, sizeof v);
    }
    for (; i + 8 <= width; i += 8) std::memcpy(row + i, &v, sizeof v);
    std::memcpy(row + width - 8, &v, sizeof v);  // the last eight, overlapping
  }
}

void CPendingFills::Keep(const Surface& surface, const Area& area) {
  if (AreaOf(area) == 0) return;
  if (AreaOf(area) < kMinArea || m_nCount >= kMaxFills) {
    FillPixels(surface, RECT{area.left, area.top, area.right, area.bottom}, area.colour);
    return;
  }
  m_areas[static_cast<std::size_t>(m_nCount++)] = area;
}

void CPendingFills::Carve(const Surface& surface, const RECT& rect, bool write) {
  if (m_nCount == 0 || AreaOf(rect) == 0) return;
  // A fill the rectangle cuts leaves up to four pieces still pending: the rows above and
  // below it, and the parts left and right of it on its rows.
  Area pieces[4 * kMaxFills];
  int nPieces = 0;
  for (int i = 0; i < m_nCount;) {
    const Area a = m_areas[static_cast<std::size_t>(i)];
    if (!Overlap(a, rect)) {
      ++i;
      continue;
    }
    m_areas[static_cast<std::size_t>(i)] = m_areas[static_cast<std::size_t>(--m_nCount)];
    const LONG top = std::max(a.top, rect.top);
    const LONG bottom = std::min(a.bottom, rect.bottom);
    if (write) {
      FillPixels(surface, RECT{std::max(a.left, rect.left), top, std::min(a.right, rect.right), bottom}, a.colour);
    }
    pieces[nPieces++] = Area{a.left, a.top, a.right, rect.top, a.colour};
    pieces[nPieces++] = Area{a.left, rect.bottom, a.right, a.bottom, a.colour};
    pieces[nPieces++] = Area{a.left, top, rect.left, bottom, a.colour};
    pieces[nPieces++] = Area{rect.right, top, a.right, bottom, a.colour};
  }
  for (int i = 0; i < nPieces; ++i) Keep(surface, pieces[i]);
}

void CPendingFills::SettleAll(const Surface& surface) {
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    FillPixels(surface, RECT{a.left, a.top, a.right, a.bottom}, a.colour);
  }
  m_nCount = 0;
}

void CPendingFills::Fill(const Surface& surface, const RECT& rect, std::uint32_t colour) {
  if (AreaOf(rect) == 0) return;
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (a.colour == colour && a.left <= rect.left && a.top <= rect.top && a.right >= rect.right &&
        a.bottom >= rect.bottom) {
      return;  // that colour is pending there already
    }
  }
  Cover(surface, rect);
  Keep(surface, Area{rect.left, rect.top, rect.right, rect.bottom, colour});
}

}  // namespace platform
