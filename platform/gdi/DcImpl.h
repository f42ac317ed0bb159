#pragma once
// Inside the drawing layer: the state behind an HDC.

#include <functional>
#include <memory>

#include "platform/gdi/GdiObjectImpl.h"
#include "platform/gdi/Surface.h"

class CDC;
class CPen;
class CBrush;
class CFont;
class CBitmap;

namespace platform {

struct DcImpl {
  DcImpl();
  ~DcImpl();
  DcImpl(const DcImpl&) = delete;
  DcImpl& operator=(const DcImpl&) = delete;

  // The pixels drawing goes to, as they are meant to be (for reading them), and the part of
  // them it may touch, in surface pixels.
  Surface Target() const;
  // The same pixels, for drawing on them anywhere inside `touched` (surface pixels), reading
  // them or not: a bitmap drawn on gets a new content id, and what it still had to fill
  // there is written first. Every drawing call asks for its pixels here or through
  // OverwriteTarget or FillSolid, nowhere else.
  Surface DrawTarget(const RECT& touched) const { return Writable(touched, true); }
  // The same, for a call that writes every pixel of `whole` and reads none of them.
  Surface OverwriteTarget(const RECT& whole) const { return Writable(whole, false); }
  // Fills `box` (surface pixels, inside the clip) with one pixel value; on a bitmap the fill
  // may stay pending until its pixels are looked at (PendingFills.h).
  void FillSolid(const RECT& box, std::uint32_t px) const {
    if (external || bitmap->Exposed()) {
      FillPixels(OverwriteTarget(box), box, px);
      return;
    }
    bitmap->Changed();
    bitmap->pending.Fill(bitmap->WritableSurface(), box, px);
  }
  // Draws the figure of CDC::Rectangle in copy mode, cut to `box`: a frame `frameWidth`
  // wide around an inside, where the figure is more than twice the frame across each way.
  void FillFramed(const RECT& box, const RECT& figure, int frameWidth, std::uint32_t frame,
                  std::uint32_t inside) const {
    if (external || bitmap->Exposed()) {
      FillFramedPixels(OverwriteTarget(box), box, figure, frameWidth, frame, inside);
      return;
    }
    bitmap->Changed();
    bitmap->pending.FillFramed(bitmap->WritableSurface(), box, figure, frameWidth, frame, inside);
  }
  // Combines `dest` (surface pixels, inside the clip) with a stretch of its size without
  // writing it, when what it holds is still pending (PendingFills.h); false when it is not.
  // `source` gives the stretched pixels, and is only asked when the result is not kept yet.
  bool CombinePending(const RECT& dest, const StretchRequest& request, DWORD rop,
                      const std::function<const std::uint32_t*()>& source) const {
    if (external || bitmap->Exposed() || bitmap->pending.IsEmpty()) return false;
    if (!bitmap->pending.Combine(bitmap->WritableSurface(), dest, request, rop, source)) return false;
    bitmap->Changed();
    return true;
  }
  RECT Clip() const;

 private:
  // What is pending inside `area` is written first when the caller keeps some of its pixels
  // (`keeps`), and dropped when the caller writes them all.
  Surface Writable(const RECT& area, bool keeps) const {
    if (external) return externalSurface;
    bitmap->Changed();
    const Surface s = bitmap->WritableSurface();
    if (keeps) {
      bitmap->pending.Settle(s, area);
    } else {
      bitmap->pending.Cover(s, area);
    }
    return s;
  }

 public:
  CDC* owner = nullptr;          // the CDC holding this handle, for FromHandle
  std::unique_ptr<CDC> wrapper;  // FromHandle's answer when no CDC holds it

  bool external = false;
  Surface externalSurface;
  bool hasClip = false;
  RECT clip{};  // surface pixels, valid when hasClip

  // Each selected object is held by one reference.
  PenImpl* pen = nullptr;
  BrushImpl* brush = nullptr;
  FontImpl* font = nullptr;
  BitmapImpl* bitmap = nullptr;
  CPen* penObject = nullptr;
  CBrush* brushObject = nullptr;
  CFont* fontObject = nullptr;
  CBitmap* bitmapObject = nullptr;

  int rop2 = R2_COPYPEN;
  COLORREF textColour = 0x000000;
  COLORREF bkColour = 0xFFFFFF;
  int bkMode = OPAQUE;
  POINT origin{};
  POINT position{};
};

inline DcImpl* DcOf(HDC hdc) { return reinterpret_cast<DcImpl*>(hdc); }
inline HDC HdcOf(DcImpl* impl) { return reinterpret_cast<HDC>(impl); }

// The wrappers every context starts with: they hold the stock handles.
CPen* StockPenObject(int which);
CBrush* StockBrushObject(int which);
CFont* StockFontObject();
CBitmap* StockBitmapObject();

}  // namespace platform
