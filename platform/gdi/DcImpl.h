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

  // The pixels drawing goes to; their size bounds the clip.
  Surface Target() const { return external ? externalSurface : bitmap->AsSurface(); }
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
