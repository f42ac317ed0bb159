/*
 * Carries out drawing calls on a 32-bit surface through a device context. Callers give logical
 * coordinates; the methods add the viewport origin, cut the result to the clip and then write rows
 * of pixels directly. The DcImpl behind the handle holds the selected objects, colours, modes,
 * origin and clip, while a CDC either owns that handle or borrows it. Objects and modes therefore
 * have to be set before the drawing call that uses them. BitBlt goes through StretchBlt, which
 * also handles fills that need no source.
 */
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcImpl.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RasterOps.h"

using platform::DcImpl;
using platform::GdiKind;
using platform::Surface;

namespace {

using platform::kRgbMask;

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r;
  IntersectRect(&r, &a, &b);
  return r;
}

// Logical to surface coordinates without overflow: far-away figures stay far away.
int Shift(long long v, long long by) {
  // Half the int range leaves room for later differences: the widest one, 1073741823 -
  // (-1073741824), is 2147483647 and still fits an int.
  return static_cast<int>(std::clamp<long long>(v + by, INT32_MIN / 2, INT32_MAX / 2));
}

// A logical rectangle on the surface of a context, cut to its clip.
RECT ToClippedSurface(const DcImpl& dc, long long left, long long top, long long right, long long bottom) {
  const RECT r{Shift(left, dc.origin.x), Shift(top, dc.origin.y), Shift(right, dc.origin.x),
               Shift(bottom, dc.origin.y)};
  // Callers index rows and columns straight from this box, so the context's clip has to lie within
  // its surface.
  return Intersect(r, dc.Clip());
}

}  // namespace

CDC::CDC() = default;

// An owned context is freed with the object, while a borrowed one is merely let go and stays
// usable through its handle.
CDC::~CDC() {
  if (m_bOwnsDC) {
    DeleteDC();
  } else if (m_hDC != nullptr) {
    Detach();
  }
}

DcImpl* CDC::Impl() const { return platform::DcOf(m_hDC); }

// The owning CDC is preferred, so a handle that has one leads back to the same object. Otherwise a
// wrapper is made on the first call and reused by later ones, and callers must not delete it.
CDC* CDC::FromHandle(HDC hdc) {
  DcImpl* impl = platform::DcOf(hdc);
  if (impl == nullptr) return nullptr;
  if (impl->owner != nullptr) return impl->owner;
  if (!impl->wrapper) {
    // A wrapper that only borrows the handle; it goes with the handle.
    impl->wrapper = std::make_unique<CDC>();
    impl->wrapper->m_hDC = hdc;
  }
  return impl->wrapper.get();
}

// A handle has at most one owner and a CDC holds at most one handle, so either being taken already
// makes this fail without changing anything. On success the destructor will free the context.
BOOL CDC::Attach(HDC hdc) {
  DcImpl* impl = platform::DcOf(hdc);
  if (impl == nullptr || m_hDC != nullptr || impl->owner != nullptr) return FALSE;
  m_hDC = hdc;
  m_bOwnsDC = true;
  impl->owner = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  // A borrowing wrapper is not recorded as the owner, so the owner link is cleared only when it
  // points to this object.
  if (DcImpl* impl = Impl(); impl != nullptr && impl->owner == this) impl->owner = nullptr;
  m_hDC = nullptr;
  m_bOwnsDC = false;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->GetSafeHdc() : nullptr));
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Ownership is read before Detach, which resets it. Detaching first also means the free DeleteDC
  // finds no owner to call back.
  const bool owned = m_bOwnsDC;
  HDC h = Detach();
  // A borrowed handle (FromHandle's wrapper) is not ours to free.
  return owned ? ::DeleteDC(h) : FALSE;
}

// The clip is in surface coordinates and is not moved by the origin given with it. Any context
// held before is dropped first, since Attach refuses an object that already has a handle. Marking
// the context external is what keeps bitmaps from being selected into it.
BOOL CDC::AttachSurface(const Surface& surface, const RECT& clip, POINT origin) {
  if (m_hDC != nullptr) DeleteDC();
  auto* impl = new DcImpl();
  impl->external = true;
  impl->externalSurface = surface;
  impl->hasClip = true;
  impl->clip = clip;
  impl->origin = origin;
  return Attach(platform::HdcOf(impl));
}

namespace {

// Swaps the selected object of one kind. The context holds a reference to what is
// selected, so the handle stays valid whatever its owner does meanwhile.
template <class Obj, class ImplT>
Obj* Select(DcImpl* dc, Obj* object, ImplT*& current, Obj*& currentObject, GdiKind kind) {
  if (dc == nullptr || object == nullptr) return nullptr;
  ImplT* impl = platform::ImplAs<ImplT>(object->GetSafeHandle(), kind);
  if (impl == nullptr) return nullptr;
  // The new object gains its reference before the old one loses its own. When the same object is
  // selected again, releasing first could destroy it. The old one is released without a null test,
  // so a context must always have an object of each kind selected.
  impl->AddRef();
  current->Release();
  current = impl;
  Obj* previous = currentObject;
  currentObject = object;
  // The caller gets the previous wrapper object, which it can select again to restore the context.
  // Null means that nothing was changed, or that no wrapper was recorded before.
  return previous;
}

}  // namespace

CPen* CDC::SelectObject(CPen* pPen) {
  DcImpl* dc = Impl();
  return dc != nullptr ? Select(dc, pPen, dc->pen, dc->penObject, GdiKind::Pen) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  DcImpl* dc = Impl();
  return dc != nullptr ? Select(dc, pBrush, dc->brush, dc->brushObject, GdiKind::Brush) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont) {
  DcImpl* dc = Impl();
  return dc != nullptr ? Select(dc, pFont, dc->font, dc->fontObject, GdiKind::Font) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  DcImpl* dc = Impl();
  // The window's surface is not a bitmap and cannot take one.
  if (dc == nullptr || dc->external) return nullptr;
  return Select(dc, pBitmap, dc->bitmap, dc->bitmapObject, GdiKind::Bitmap);
}

// The type of the stock object picks the SelectObject overload, so this replaces the current pen,
// font or brush and returns the one before. Both font values lead to the same stock font.
CGdiObject* CDC::SelectStockObject(int which) {
  switch (which) {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      return SelectObject(platform::StockPenObject(which));
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
      return SelectObject(platform::StockFontObject());
    default:
      if (which >= WHITE_BRUSH && which <= NULL_BRUSH) return SelectObject(platform::StockBrushObject(which));
      return nullptr;
  }
}

CPen* CDC::GetCurrentPen() const { return Impl() != nullptr ? Impl()->penObject : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return Impl() != nullptr ? Impl()->brushObject : nullptr; }
CFont* CDC::GetCurrentFont() const { return Impl() != nullptr ? Impl()->fontObject : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return Impl() != nullptr ? Impl()->bitmapObject : nullptr; }

// Returns the mode that was set before. A value outside R2_BLACK to R2_WHITE gives 0 and leaves
// the mode alone.
int CDC::SetROP2(int drawMode) {
  DcImpl* dc = Impl();
  if (dc == nullptr || drawMode < R2_BLACK || drawMode > R2_WHITE) return 0;
  return std::exchange(dc->rop2, drawMode);
}
int CDC::GetROP2() const { return Impl() != nullptr ? Impl()->rop2 : 0; }

COLORREF CDC::SetTextColor(COLORREF colour) {
  DcImpl* dc = Impl();
  // The top byte is dropped before storing, so a colour read back later may differ from the value
  // passed in.
  return dc != nullptr ? std::exchange(dc->textColour, colour & kRgbMask) : CLR_INVALID;
}
COLORREF CDC::GetTextColor() const { return Impl() != nullptr ? Impl()->textColour : CLR_INVALID; }

COLORREF CDC::SetBkColor(COLORREF colour) {
  DcImpl* dc = Impl();
  return dc != nullptr ? std::exchange(dc->bkColour, colour & kRgbMask) : CLR_INVALID;
}
COLORREF CDC::GetBkColor() const { return Impl() != nullptr ? Impl()->bkColour : CLR_INVALID; }

int CDC::SetBkMode(int mode) {
  DcImpl* dc = Impl();
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}
int CDC::GetBkMode() const { return Impl() != nullptr ? Impl()->bkMode : 0; }

// Moves later drawing only. The clip is kept in surface coordinates, so it stays where it is when
// the origin changes.
POINT CDC::SetViewportOrg(int x, int y) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return POINT{};
  return std::exchange(dc->origin, POINT{x, y});
}

POINT CDC::OffsetViewportOrg(int dx, int dy) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return POINT{};
  const POINT old = dc->origin;
  dc->origin = POINT{old.x + dx, old.y + dy};
  return old;
}

POINT CDC::GetViewportOrg() const { return Impl() != nullptr ? Impl()->origin : POINT{}; }

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return 0;
  const RECT r{Shift(left, dc->origin.x), Shift(top, dc->origin.y), Shift(right, dc->origin.x),
               Shift(bottom, dc->origin.y)};
  // The clip can only shrink here. Without one, the starting area is the full range Shift can
  // yield, so the first call simply takes over the given rectangle.
  dc->clip = Intersect(r, dc->hasClip ? dc->clip : RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
  dc->hasClip = true;
  return IsRectEmpty(&dc->clip) ? 1 : 2;
}

int CDC::IntersectClipRect(LPCRECT rect) {
  return rect != nullptr ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

int CDC::GetClipBox(LPRECT rect) const {
  const DcImpl* dc = Impl();
  if (dc == nullptr || rect == nullptr) return 0;
  RECT c = dc->Clip();
  if (IsRectEmpty(&c)) {
    *rect = RECT{};
    return 1;
  }
  // The clip goes back to logical coordinates, so the answer depends on the current origin: a clip
  // starting at 30 with an origin of 10 is reported from 20.
  OffsetRect(&c, -dc->origin.x, -dc->origin.y);
  *rect = c;
  return 2;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return FALSE;
  // An empty or reversed figure counts as drawn, with no pixel touched.
  if (right <= left || bottom <= top) return TRUE;
  const bool hasPen = dc->pen->style != PS_NULL;
  const bool hasBrush = !dc->brush->hollow;
  const int mode = dc->rop2;
  const std::uint32_t penPx = platform::ToPixel(dc->pen->colour);
  const std::uint32_t brushPx = platform::ToPixel(dc->brush->colour);
  // The null pen leaves a figure one pixel smaller on the right and bottom.
  if (!hasPen) {
    --right;
    --bottom;
  }
  const RECT box = ToClippedSurface(*dc, left, top, right, bottom);
  // A figure one pixel wide or high has shrunk to nothing under the null pen and ends here as
  // well.
  if (IsRectEmpty(&box)) return TRUE;
  const int l = Shift(left, dc->origin.x);
  const int t = Shift(top, dc->origin.y);
  const int r = Shift(right, dc->origin.x);
  const int b = Shift(bottom, dc->origin.y);
  // The frame is no thicker than the shorter side: a pen of width 6 on a 10 by 4 figure gives 4,
  // which makes every row a frame row.
  const int w = hasPen ? std::min(dc->pen->width, std::max(1, std::min(r - l, b - t))) : 0;
  const Surface s = dc->Target();
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = s.Row(y);
    const bool edgeRow = hasPen && (y < t + w || y >= b - w);
    if (edgeRow) {
      platform::FillRun(row + box.left, box.right - box.left, penPx, mode);
      continue;
    }
    // Left frame, interior, right frame, each cut to the clip; each pixel is touched once,
    // which matters for the XOR pen.
    const int innerL = l + w;
    const int innerR = r - w;
    // With l = 10, r = 20 and w = 2 the frame covers 10 to 11 and 18 to 19, the interior 12 to 17.
    // Clipping can make a run's length zero or negative, and FillRun must draw nothing for those.
    const int a0 = box.left, a1 = std::min(box.right, innerL);
    if (hasPen) platform::FillRun(row + a0, a1 - a0, penPx, mode);
    const int b0 = std::max(box.left, innerL), b1 = std::min(box.right, innerR);
    if (hasBrush) platform::FillRun(row + b0, b1 - b0, brushPx, mode);
    // In a narrow figure the two frame sides would overlap. With l = 10, r = 13 and w = 2, innerR
    // is 11 but innerL is 12, so the right side starts at 12 and no pixel is mixed twice.
    const int c0 = std::max(box.left, std::max(innerR, innerL)), c1 = box.right;
    if (hasPen) platform::FillRun(row + c0, c1 - c0, penPx, mode);
  }
  return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect) {
  return rect != nullptr ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  DcImpl* dc = Impl();
  if (dc == nullptr || rect == nullptr) return;
  // The fill colour stays behind as the background colour, even when the rectangle turns out to be
  // clipped away. The raster mode is not consulted, so the pixels are simply replaced.
  dc->bkColour = colour & kRgbMask;
  const RECT box = ToClippedSurface(*dc, rect->left, rect->top, rect->right, rect->bottom);
  if (IsRectEmpty(&box)) return;
  platform::FillBox(dc->Target(), box, platform::ToPixel(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  // The far edges are summed in 64 bits and clamped, so a large position plus a large size cannot
  // wrap round to a negative edge.
  const RECT r{x, y, Shift(x, cx), Shift(y, cy)};
  FillSolidRect(&r, colour);
}

void CDC::FillRect(LPCRECT rect, CBrush* pBrush) {
  DcImpl* dc = Impl();
  if (dc == nullptr || rect == nullptr || pBrush == nullptr) return;
  const auto* brush = platform::ImplAs<platform::BrushImpl>(pBrush->GetSafeHandle(), GdiKind::Brush);
  // A hollow brush has no interior colour to put down, so the call draws nothing. The brush comes
  // from the argument; the one selected in the context is neither used nor changed.
  if (brush == nullptr || brush->hollow) return;
  const RECT box = ToClippedSurface(*dc, rect->left, rect->top, rect->right, rect->bottom);
  if (IsRectEmpty(&box)) return;
  platform::FillBox(dc->Target(), box, platform::ToPixel(brush->colour));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return CLR_INVALID;
  const POINT p{Shift(x, dc->origin.x), Shift(y, dc->origin.y)};
  const RECT clip = dc->Clip();
  // This test is the only guard before the row is indexed. A point outside the clip is reported
  // with CLR_INVALID and not written.
  if (!PtInRect(&clip, p)) return CLR_INVALID;
  dc->Target().Row(p.y)[p.x] = platform::ToPixel(colour);
  return colour & kRgbMask;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const DcImpl* dc = Impl();
  if (dc == nullptr) return CLR_INVALID;
  const POINT p{Shift(x, dc->origin.x), Shift(y, dc->origin.y)};
  const RECT clip = dc->Clip();
  if (!PtInRect(&clip, p)) return CLR_INVALID;
  return platform::FromPixel(dc->Target().Row(p.y)[p.x]);
}

POINT CDC::MoveTo(int x, int y) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return POINT{};
  return std::exchange(dc->position, POINT{x, y});
}

BOOL CDC::LineTo(int x, int y) {
  DcImpl* dc = Impl();
  if (dc == nullptr) return FALSE;
  // The position moves on even if the line is invisible, so a chain of LineTo calls continues from
  // the right place. It is stored in logical units and shifted only when used, so an origin change
  // between two calls moves the start as well.
  const POINT from = std::exchange(dc->position, POINT{x, y});
  if (dc->pen->style == PS_NULL) return TRUE;
  const RECT clip = dc->Clip();
  const std::uint32_t penPx = platform::ToPixel(dc->pen->colour);
  int x0 = Shift(from.x, dc->origin.x), y0 = Shift(from.y, dc->origin.y);
  const int x1 = Shift(x, dc->origin.x), y1 = Shift(y, dc->origin.y);
  // A line whose bounding box misses the clip is dropped before any stepping. Both end points
  // count as part of the box here.
  if (IsRectEmpty(&clip) || std::max(x0, x1) < clip.left || std::min(x0, x1) >= clip.right ||
      std::max(y0, y1) < clip.top || std::min(y0, y1) >= clip.bottom) {
    return TRUE;
  }
  const Surface s = dc->Target();
  constexpr long long kFar = 4096;
  auto far = [&](int px, int py) {
    return px < clip.left - kFar || px >= clip.right + kFar || py < clip.top - kFar || py >= clip.bottom + kFar;
  };
  if (far(x0, y0)) {
    // A line from far away: start stepping where it nears the surface, so a stray
    // coordinate costs no more than a short line. Only pixels far outside are skipped.
    const double length = std::max(std::fabs(static_cast<double>(x1) - x0), std::fabs(static_cast<double>(y1) - y0));
    double lo = 0, hi = 1;
    for (int i = 0; i < 64 && hi - lo > 0.5 / length; ++i) {
      const double mid = (lo + hi) / 2;
      const int mx = static_cast<int>(std::llround(x0 + (x1 - static_cast<double>(x0)) * mid));
      const int my = static_cast<int>(std::llround(y0 + (y1 - static_cast<double>(y0)) * mid));
      (far(mx, my) ? lo : hi) = mid;
    }
    x0 = static_cast<int>(std::llround(x0 + (x1 - static_cast<double>(x0)) * lo));
    y0 = static_cast<int>(std::llround(y0 + (y1 - static_cast<double>(y0)) * lo));
  }
  const long long dx = std::llabs(static_cast<long long>(x1) - x0), dy = -std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Both axes share one error term. From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2;
  // the loop draws (0, 0), (1, 0) and (2, 1), then stops on reaching (3, 1). The sums are 64-bit
  // because a span may fill the int range and is doubled.
  long long err = dx + dy;
  const platform::CPenMix mix(dc->rop2, penPx);
  // Bresenham; the last point belongs to the next line, as in the classic call.
  while (x0 != x1 || y0 != y1) {
    // Past the clip in the direction of travel: nothing further can land on the surface.
    if ((sx > 0 ? x0 >= clip.right : x0 < clip.left) || (sy > 0 ? y0 >= clip.bottom : y0 < clip.top)) break;
    // Points outside the clip are stepped over without drawing, so the visible part keeps the same
    // pixels it would have in an unclipped line.
    if (PtInRect(&clip, POINT{x0, y0})) {
      std::uint32_t& p = s.Row(y0)[x0];
      p = mix(p);
    }
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop) {
  if (width <= 0 || height <= 0) return FALSE;
  return StretchBlt(x, y, width, height, pSrcDC, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop) {
  DcImpl* dc = Impl();
  // FALSE is kept for calls that make no sense, such as an unsupported operation or an empty size.
  // A valid call that changes no pixel, because it is clipped away or its source is empty, returns
  // TRUE.
  if (dc == nullptr || !platform::IsSupportedRop(rop) || width <= 0 || height <= 0) return FALSE;
  const bool useSource = platform::RopReadsSource(rop);
  DcImpl* src = pSrcDC != nullptr ? pSrcDC->Impl() : nullptr;
  // An operation that does not read the source accepts a null source context and ignores the
  // source size.
  if (useSource && (src == nullptr || srcWidth <= 0 || srcHeight <= 0)) return FALSE;

  const RECT box = ToClippedSurface(*dc, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
  if (IsRectEmpty(&box)) return TRUE;
  const Surface d = dc->Target();
  const std::uint32_t pattern = platform::ToPixel(dc->brush->colour);
  if (!useSource) {
    for (int py = box.top; py < box.bottom; ++py) {
      platform::CombineRun(rop, d.Row(py) + box.left, nullptr, box.right - box.left, pattern);
    }
    return TRUE;
  }

  Surface s = src->Target();
  if (s.IsEmpty()) return TRUE;
  std::vector<std::uint32_t> copy;
  if (s.pixels == d.pixels) {
    // A copy within one surface reads what was there before the copy began.
    copy.assign(s.pixels, s.pixels + static_cast<std::size_t>(s.stride) * s.height);
    s.pixels = copy.data();
  }
  // Nearest neighbour: destination offset (i, j) samples source offset
  // (i * srcWidth / width, j * srcHeight / height). Destination pixels whose source lies
  // outside the source surface stay as they are; the mapping only grows, so in a row they
  // sit at the two ends, [0, first) and [last, count).
  const bool scaled = srcWidth != width || srcHeight != height;
  // Enlarging 4 source columns to 8 maps offsets 0 to 7 onto 0, 0, 1, 1, 2, 2, 3, 3. The product
  // is formed in 64 bits before dividing, so neither precision nor range is lost.
  const auto sample = [](long long offset, int from, int to) { return from == to ? offset : offset * from / to; };
  // Offsets are measured from the true left and top edges, not from the clipped box. A partial
  // repaint therefore samples the same source pixels as a full one.
  const long long dx0 = static_cast<long long>(x) + dc->origin.x;
  const long long dy0 = static_cast<long long>(y) + dc->origin.y;
  const long long sx0 = Shift(xSrc, src->origin.x);
  const long long sy0 = Shift(ySrc, src->origin.y);
  const int count = box.right - box.left;
  std::vector<int> columns(static_cast<std::size_t>(count));
  int first = count, last = 0;
  for (int k = 0; k < count; ++k) {
    const long long sx = sx0 + sample(box.left + k - dx0, srcWidth, width);
    // Clamping to -1 and s.width keeps the value within an int while still marking it as outside.
    // Such entries are not read, since the row loop stays between first and last.
    columns[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp<long long>(sx, -1, s.width));
    if (sx >= 0 && sx < s.width) {
      first = std::min(first, k);
      last = std::max(last, k + 1);
    }
  }
  if (first >= last) return TRUE;
  // A scaled row is sampled first, colour bits only, then combined like a copied one.
  std::vector<std::uint32_t> sampled(scaled ? static_cast<std::size_t>(last - first) : 0);
  for (int py = box.top; py < box.bottom; ++py) {
    const long long sy = sy0 + sample(py - dy0, srcHeight, height);
    // A row without a source leaves the destination row untouched, while later rows may still have
    // one.
    if (sy < 0 || sy >= s.height) continue;
    const std::uint32_t* in = s.Row(static_cast<int>(sy));
    // An unscaled row takes consecutive source pixels, so a pointer to the first usable column is
    // enough. A scaled one gathers its pixels in the buffer, which is reused from row to row.
    if (scaled) {
      const int* column = columns.data();
      for (int k = first; k < last; ++k) sampled[static_cast<std::size_t>(k - first)] = in[column[k]] & kRgbMask;
      in = sampled.data();
    } else {
      in += columns[static_cast<std::size_t>(first)];
    }
    platform::CombineRun(rop, d.Row(py) + box.left + first, in, last - first, pattern);
  }
  return TRUE;
}

// The argument does not matter because contexts share one pixel format. The new context has no
// owner until a CDC attaches it, so until then the caller has to free it.
HDC CreateCompatibleDC(HDC) { return platform::HdcOf(new DcImpl()); }

BOOL DeleteDC(HDC hdc) {
  DcImpl* impl = platform::DcOf(hdc);
  if (impl == nullptr) return FALSE;
  // The owner lets go first, so its CDC is left empty instead of holding a handle to freed memory.
  if (impl->owner != nullptr) impl->owner->Detach();
  delete impl;
  return TRUE;
}
