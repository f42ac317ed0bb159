#pragma once
// Inside the drawing layer: the state behind an HDC.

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

  // The pixels drawing goes to and the part of them it may touch, in surface pixels.
  Surface Target() const;
  // The same pixels, for drawing on them anywhere inside `touched` (surface pixels): a
  // bitmap drawn on gets a new content id and forgets what it knew of those pixels. Every
  // drawing call asks for its pixels here, nowhere else.
  Surface DrawTarget(const RECT& touched) const {
    if (!external) {
      bitmap->Changed();
      if (CSolidAreas* solids = bitmap->KnownSolids()) solids->Forget(touched);
    }
    return Target();
  }
  // The largest part of `rect` (surface pixels) the bitmap knows to hold `px` throughout;
  // empty when it knows none, and always for the window's surface. Asked before DrawTarget:
  // what a call leaves out of its writes must be known before it forgets anything.
  RECT KnownSolid(const RECT& rect, std::uint32_t px) const {
    const CSolidAreas* solids = external ? nullptr : bitmap->KnownSolids();
    return solids != nullptr ? solids->KnownPart(rect, px) : RECT{};
  }
  // After the writes: every pixel of `rect` holds `px` now.
  void Know(const RECT& rect, std::uint32_t px) const {
    if (CSolidAreas* solids = external ? nullptr : bitmap->KnownSolids()) solids->Filled(rect, px);
  }
  RECT Clip() const;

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
