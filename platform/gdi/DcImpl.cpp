/*
 * Gives a drawing context its starting state of stock pen, brush, font and bitmap, drops those
 * references at the end, and works out the area drawing may touch.
 */
#include "platform/gdi/DcImpl.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

namespace platform {

DcImpl::DcImpl() {
  penObject = StockPenObject(BLACK_PEN);
  brushObject = StockBrushObject(WHITE_BRUSH);
  fontObject = StockFontObject();
  bitmapObject = StockBitmapObject();
  pen = ImplAs<PenImpl>(penObject->GetSafeHandle(), GdiKind::Pen);
  brush = ImplAs<BrushImpl>(brushObject->GetSafeHandle(), GdiKind::Brush);
  font = ImplAs<FontImpl>(fontObject->GetSafeHandle(), GdiKind::Font);
  bitmap = ImplAs<BitmapImpl>(bitmapObject->GetSafeHandle(), GdiKind::Bitmap);
  // The destructor releases whichever four objects are current then, so each pointer must be
  // non-null and hold one reference from here on.
  pen->AddRef();
  brush->AddRef();
  font->AddRef();
  bitmap->AddRef();
}

DcImpl::~DcImpl() {
  pen->Release();
  brush->Release();
  font->Release();
  bitmap->Release();
}

RECT DcImpl::Clip() const {
  const Surface s = Target();
  if (s.IsEmpty()) return RECT{};
  RECT bounds{0, 0, s.width, s.height};
  if (!hasClip) return bounds;
  RECT result;
  IntersectRect(&result, &bounds, &clip);
  return result;
}

}  // namespace platform
