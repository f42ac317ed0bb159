#include "platform/gdi/PendingFills.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/ComposedPictures.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelLoop.h"
#include "platform/gdi/StretchCache.h"

namespace platform {
namespace {

using Area = CPendingFills::Area;
using Look = CPendingFills::Look;
using Edges = CPendingFills::Edges;

Edges EdgesOf(const RECT& r) { return Edges{r.left, r.top, r.right, r.bottom}; }

template <class R>
long long AreaOf(const R& r) {
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

template <class A, class B>
bool Overlap(const A& a, const B& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

template <class A, class B>
bool Contains(const A& outer, const B& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// The same area cut to `rect`.
Area Cut(Area a, const RECT& rect) {
  a.left = std::max(a.left, rect.left);
  a.top = std::max(a.top, rect.top);
  a.right = std::min(a.right, rect.right);
  a.bottom = std::min(a.bottom, rect.bottom);
  return a;
}

inline void FillRow(std::uint32_t* p, int n, std::uint32_t px) {
  if (n <= 0) return;
  if (n < 8) {
    for (int i = 0; i < n; ++i) p[i] = px;
    return;
  }
  Pixels8 v;
  for (int k = 0; k < 8; ++k) v[k] = px;
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    std::memcpy(p + i, &v, sizeof v);
    std::memcpy(p + i + 8, &v, sizeof v);
    std::memcpy(p + i + 16, &v, sizeof v);
    std::memcpy(p + i + 24, &v, sizeof v);
  }
  for (; i + 8 <= n; i += 8) std::memcpy(p + i, &v, sizeof v);
  std::memcpy(p + n - 8, &v, sizeof v);  // the last eight, overlapping
}

// Mostly short runs, a cell's width, where a call to the library's copy costs as much as the
// copy itself.
inline void CopyRow(std::uint32_t* out, const std::uint32_t* in, int n) {
  if (n < 8) {
    for (int i = 0; i < n; ++i) out[i] = in[i];
    return;
  }
  Pixels8 tail, v;
  std::memcpy(&tail, in + n - 8, sizeof tail);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&v, in + i, sizeof v);
    std::memcpy(out + i, &v, sizeof v);
  }
  if (i < n) std::memcpy(out + n - 8, &tail, sizeof tail);
}

// The pixels [x0, x1) of row y of an area's look, to out[0 ..).
inline void WriteRow(const Area& a, LONG y, LONG x0, LONG x1, std::uint32_t* out) {
  switch (a.look) {
    case Look::Solid:
      FillRow(out, static_cast<int>(x1 - x0), a.colour);
      return;
    case Look::Picture: {
      const ComposedPicture& p = *a.picture;
      const std::uint32_t* in =
          p.pixels.data() + static_cast<std::ptrdiff_t>(y - a.figure.top) * p.width + (x0 - a.figure.left);
      CopyRow(out, in, static_cast<int>(x1 - x0));
      return;
    }
    case Look::Framed: {
      const Edges& f = a.figure;
      const int w = a.frameWidth;
      if (y < f.top + w || y >= f.bottom - w) {
        FillRow(out, static_cast<int>(x1 - x0), a.frame);
        return;
      }
      // Left side, inside, right side, each cut to [x0, x1).
      const LONG edges[] = {f.left, f.left + w, f.right - w, f.right};
      for (int k = 0; k < 3; ++k) {
        const LONG a0 = std::max(edges[k], x0), a1 = std::min(edges[k + 1], x1);
        if (a0 < a1) FillRow(out + (a0 - x0), static_cast<int>(a1 - a0), k == 1 ? a.colour : a.frame);
      }
      return;
    }
  }
}

// Writes rows [top, bottom) of `spans` (sorted by left, disjoint, inside [left, right)) and
// the raw pixels between them to `to`, whose first pixel is (left, top).
RINGLEAPER_PIXEL_LOOP void CopyBand(const Surface& raw, LONG left, LONG right, LONG top, LONG bottom, LONG fromTop,
                                    const Area* const* spans, int count, std::uint32_t* to, std::ptrdiff_t toStride) {
  for (LONG y = top; y < bottom; ++y) {
    std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y - fromTop) * toStride;
    const std::uint32_t* in = raw.Row(static_cast<int>(y));
    LONG x = left;
    for (int i = 0; i < count; ++i) {
      const Area& c = *spans[i];
      if (c.left > x) CopyRow(out + (x - left), in + x, static_cast<int>(c.left - x));
      WriteRow(c, y, c.left, c.right, out + (c.left - left));
      x = c.right;
    }
    if (x < right) CopyRow(out + (x - left), in + x, static_cast<int>(right - x));
  }
}

RINGLEAPER_PIXEL_LOOP void WriteArea(const Surface& s, const Area& a) {
  for (LONG y = a.top; y < a.bottom; ++y) WriteRow(a, y, a.left, a.right, s.Row(static_cast<int>(y)) + a.left);
}

void Write(const Surface& s, const Area& a) {
  if (AreaOf(a) == 0) return;
  if (a.look == Look::Solid) {
    FillPixels(s, RECT{a.left, a.top, a.right, a.bottom}, a.colour);
    return;
  }
  WriteArea(s, a);
}

// `rop` of a combination, as the blits do it: colour bits only.
std::uint32_t Combined(DWORD rop, std::uint32_t src, std::uint32_t dst) {
  switch (rop) {
    case SRCPAINT:
      return (src | dst) & 0x00FFFFFFu;
    case SRCAND:
      return src & dst & 0x00FFFFFFu;
    case SRCINVERT:
      return (src ^ dst) & 0x00FFFFFFu;
    default:
      return src & 0x00FFFFFFu;
  }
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
  for (int y = 0; y < rows; ++y, row += s.stride) FillRow(row, width, px);
}

void FillFramedPixels(const Surface& s, const RECT& box, const RECT& figure, int frameWidth, std::uint32_t frame,
                      std::uint32_t inside) {
  Write(s, Area{box.left, box.top, box.right, box.bottom, Look::Framed, frameWidth, inside, frame, EdgesOf(figure),
                nullptr});
}

CPendingFills::CPendingFills() = default;
CPendingFills::~CPendingFills() = default;

void CPendingFills::Keep(const Surface& surface, const Area& area) {
  if (AreaOf(area) == 0) return;
  // Small pieces are kept while there is room to spare: a thin strip beside a cell keeps
  // the cell's pixels all pending.
  if (m_nCount >= kMaxFills || (AreaOf(area) < kMinArea && m_nCount >= kMaxFills / 2)) {
    Write(surface, area);
    return;
  }
  m_areas[static_cast<std::size_t>(m_nCount++)] = area;
}

void CPendingFills::Hold(std::shared_ptr<const ComposedPicture> picture) {
  if (m_held.size() >= 2 * static_cast<std::size_t>(kMaxFills)) {
    // Let go of the pictures no area shows any more.
    std::erase_if(m_held, [this](const std::shared_ptr<const ComposedPicture>& held) {
      for (int i = 0; i < m_nCount; ++i) {
        if (m_areas[static_cast<std::size_t>(i)].picture == held.get()) return false;
      }
      return true;
    });
  }
  m_held.push_back(std::move(picture));
}

void CPendingFills::Carve(const Surface& surface, const RECT& rect, bool write) {
  if (m_nCount == 0 || AreaOf(rect) == 0) return;
  // An area the rectangle cuts leaves up to four pieces still pending: the rows above and
  // below it, and the parts left and right of it on its rows. They go to the end of the
  // list, where the loop passes them by, as none of them meets the rectangle.
  for (int i = 0; i < m_nCount;) {
    const Area a = m_areas[static_cast<std::size_t>(i)];
    if (!Overlap(a, rect)) {
      ++i;
      continue;
    }
    m_areas[static_cast<std::size_t>(i)] = m_areas[static_cast<std::size_t>(--m_nCount)];
    const LONG top = std::max(a.top, rect.top);
    const LONG bottom = std::min(a.bottom, rect.bottom);
    if (write) Write(surface, Cut(a, rect));
    auto piece = [&](LONG l, LONG t, LONG r, LONG b) {
      Area p = a;
      p.left = l;
      p.top = t;
      p.right = r;
      p.bottom = b;
      Keep(surface, p);
    };
    piece(a.left, a.top, a.right, rect.top);
    piece(a.left, rect.bottom, a.right, a.bottom);
    piece(a.left, top, rect.left, bottom);
    piece(rect.right, top, a.right, bottom);
  }
  if (m_nCount == 0) m_held.clear();
}

void CPendingFills::SettleAll(const Surface& surface) {
  for (int i = 0; i < m_nCount; ++i) Write(surface, m_areas[static_cast<std::size_t>(i)]);
  m_nCount = 0;
  m_held.clear();
}

void CPendingFills::Fill(const Surface& surface, const RECT& rect, std::uint32_t colour) {
  if (AreaOf(rect) == 0) return;
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (a.look == Look::Solid && a.colour == colour && Contains(a, rect))
      return;  // that colour is pending there already
  }
  Cover(surface, rect);
  Keep(surface, Area{rect.left, rect.top, rect.right, rect.bottom, Look::Solid, 0, colour, 0, Edges{}, nullptr});
}

void CPendingFills::FillFramed(const Surface& surface, const RECT& box, const RECT& figure, int frameWidth,
                               std::uint32_t frame, std::uint32_t inside) {
  if (AreaOf(box) == 0) return;
  Cover(surface, box);
  Keep(surface, Area{box.left, box.top, box.right, box.bottom, Look::Framed, frameWidth, inside, frame, EdgesOf(figure),
                     nullptr});
}

bool CPendingFills::Combine(const Surface& surface, const RECT& dest, const StretchRequest& request, DWORD rop,
                            const std::function<const std::uint32_t*()>& source) {
  if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT) return false;
  if (AreaOf(dest) == 0 || request.width != dest.right - dest.left || request.height != dest.bottom - dest.top) {
    return false;
  }
  // The areas over the destination; they never overlap, so when their parts inside it add
  // up to all of it, every pixel of it is pending. A cell is one framed box, or that box and
  // a strip of the board's fill beside it where the grid and the cells differ by a pixel.
  ComposeKey key;
  key.source = request;
  key.rop = rop;
  std::array<Area, ComposeKey::kMaxParts> parts;
  long long covered = 0;
  int exact = -1;  // an area that is the destination, and so the only one there
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (!Overlap(a, dest)) continue;
    if (key.count == ComposeKey::kMaxParts) return false;
    if (a.left == dest.left && a.top == dest.top && a.right == dest.right && a.bottom == dest.bottom) exact = i;
    const Area c = Cut(a, dest);
    // A picture is only ever combined again as a whole.
    if (c.look == Look::Picture && (c.figure.left != dest.left || c.figure.top != dest.top ||
                                    c.figure.right != dest.right || c.figure.bottom != dest.bottom)) {
      return false;
    }
    covered += AreaOf(c);
    parts[static_cast<std::size_t>(key.count)] = c;
    ComposePart& p = key.parts[static_cast<std::size_t>(key.count++)];
    p.kind = static_cast<int>(c.look);
    p.rect = RECT{c.left - dest.left, c.top - dest.top, c.right - dest.left, c.bottom - dest.top};
    switch (c.look) {
      case Look::Solid:
        p.colour = c.colour;
        break;
      case Look::Framed:
        p.colour = c.colour;
        p.frame = c.frame;
        p.frameWidth = c.frameWidth;
        p.figure = RECT{c.figure.left - dest.left, c.figure.top - dest.top, c.figure.right - dest.left,
                        c.figure.bottom - dest.top};
        break;
      case Look::Picture:
        p.pictureId = c.picture->id;
        break;
    }
  }
  if (key.count == 0 || covered != AreaOf(dest)) return false;
  const int width = request.width, height = request.height;
  auto picture = ComposedPictureFor(key, [&](std::uint32_t* px) {
    const std::uint32_t* stretched = source();
    if (stretched == nullptr) return false;
    for (int i = 0; i < key.count; ++i) {
      const Area& c = parts[static_cast<std::size_t>(i)];
      for (LONG y = c.top; y < c.bottom; ++y) {
        WriteRow(c, y, c.left, c.right, px + static_cast<std::ptrdiff_t>(y - dest.top) * width + (c.left - dest.left));
      }
    }
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t k = 0; k < n; ++k) px[k] = Combined(rop, stretched[k], px[k]);
    return true;
  });
  if (picture == nullptr) return false;
  const Area result{dest.left, dest.top, dest.right, dest.bottom, Look::Picture, 0, 0, 0, EdgesOf(dest), picture.get()};
  Hold(std::move(picture));
  if (exact >= 0) {
    m_areas[static_cast<std::size_t>(exact)] = result;
  } else {
    Cover(surface, dest);
    Keep(surface, result);
  }
  return true;
}

void CPendingFills::CopyOut(const Surface& surface, const RECT& from, std::uint32_t* to,
                            std::ptrdiff_t toStride) const {
  if (AreaOf(from) == 0) return;
  std::array<Area, kMaxFills> cuts;
  int nCuts = 0;
  std::array<LONG, 2 * kMaxFills + 2> ys;
  int nYs = 0;
  ys[static_cast<std::size_t>(nYs++)] = from.top;
  ys[static_cast<std::size_t>(nYs++)] = from.bottom;
  for (int i = 0; i < m_nCount; ++i) {
    const Area& a = m_areas[static_cast<std::size_t>(i)];
    if (!Overlap(a, from)) continue;
    const Area c = Cut(a, from);
    cuts[static_cast<std::size_t>(nCuts++)] = c;
    ys[static_cast<std::size_t>(nYs++)] = c.top;
    ys[static_cast<std::size_t>(nYs++)] = c.bottom;
  }
  std::sort(ys.begin(), ys.begin() + nYs);
  nYs = static_cast<int>(std::unique(ys.begin(), ys.begin() + nYs) - ys.begin());
  // Between two neighbouring edges every area either spans all the rows or none of them.
  std::array<const Area*, kMaxFills> spans;
  for (int b = 0; b + 1 < nYs; ++b) {
    const LONG y0 = ys[static_cast<std::size_t>(b)], y1 = ys[static_cast<std::size_t>(b + 1)];
    int nSpans = 0;
    for (int i = 0; i < nCuts; ++i) {
      const Area& c = cuts[static_cast<std::size_t>(i)];
      if (c.top <= y0 && c.bottom >= y1) {
        // Insertion by left edge: a band holds a handful.
        int k = nSpans++;
        for (; k > 0 && spans[static_cast<std::size_t>(k - 1)]->left > c.left; --k) {
          spans[static_cast<std::size_t>(k)] = spans[static_cast<std::size_t>(k - 1)];
        }
        spans[static_cast<std::size_t>(k)] = &c;
      }
    }
    CopyBand(surface, from.left, from.right, y0, y1, from.top, spans.data(), nSpans, to, toStride);
  }
}

}  // namespace platform
