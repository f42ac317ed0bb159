/*
 * Creates, hands out and frees the pens, brushes, fonts and bitmaps that handles stand for. A
 * handle is the address of a reference-counted object that starts with one reference; a CGdiObject
 * carries that reference, and DeleteObject drops it. Stock objects are built on first request and
 * flagged so that Release ignores them, which lets stock wrappers run the ordinary destructor path
 * at exit. GetObjectA reads an object back by its kind.
 */
#include "platform/gdi/GdiObject.h"

#include <cstdint>
#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcImpl.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiObjectImpl.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StandInStrike.h"

using platform::GdiKind;
using platform::GdiObjectImpl;

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // Refusing a second handle keeps the first from being lost unreleased; after FALSE the caller
  // still owns the handle it passed.
  if (hObject == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// The reference passes to the caller with the count unchanged, so the caller now has to delete the
// handle or attach it elsewhere.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach empties the wrapper before the reference is dropped. With a stock handle this still
  // returns TRUE, but only the wrapper changes.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int count, void* buffer) const { return ::GetObjectA(m_hObject, count, buffer); }

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_NULL) return nullptr;
  auto* pen = new platform::PenImpl();
  pen->style = style;
  // Widths of 0 and below are stored as 1, and the colour loses its top byte: 0xFF123456 is kept
  // as 0x123456.
  pen->width = width < 1 ? 1 : width;
  pen->colour = colour & 0xFFFFFF;
  return platform::HandleOf(pen);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* brush = new platform::BrushImpl();
  brush->colour = colour & 0xFFFFFF;
  return platform::HandleOf(brush);
}

HFONT CreateFontIndirectA(const LOGFONT* logFont) {
  if (logFont == nullptr) return nullptr;
  auto* font = new platform::FontImpl();
  font->logFont = *logFont;
  // A name that fills all 32 bytes is cut to 31 characters, so that the strike lookup below gets a
  // terminated string.
  font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  font->strike = platform::LaidOutAsNamedFace(font->logFont, platform::FindStrike(font->logFont));
  return platform::HandleOf(font);
}

BOOL DeleteObject(HGDIOBJ hObject) {
  GdiObjectImpl* impl = platform::ImplOf(hObject);
  if (impl == nullptr) return FALSE;
  // Drops the caller's reference only: a bitmap still selected into a device context lives on
  // until that reference goes too.
  impl->Release();
  return TRUE;
}

namespace platform {
namespace {

// The flag has to be set before the handle is given out, because Release reads it to decide
// whether to count at all.
template <class T>
T* Stock(T* impl) {
  impl->stock = true;
  return impl;
}

PenImpl* StockPen(COLORREF colour, int style) {
  auto* pen = new PenImpl();
  pen->colour = colour;
  pen->style = style;
  return Stock(pen);
}

BrushImpl* StockBrush(COLORREF colour, bool hollow) {
  auto* brush = new BrushImpl();
  brush->colour = colour;
  brush->hollow = hollow;
  return Stock(brush);
}

GdiObjectImpl* StockImpl(int which) {
  static PenImpl* const whitePen = StockPen(0xFFFFFF, PS_SOLID);
  static PenImpl* const blackPen = StockPen(0x000000, PS_SOLID);
  static PenImpl* const nullPen = StockPen(0x000000, PS_NULL);
  // Ordered by the stock constants 0 to 5, so that a constant is its own index: GRAY_BRUSH is 2
  // and yields 0x808080.
  static BrushImpl* const brushes[] = {StockBrush(0xFFFFFF, false), StockBrush(0xC0C0C0, false),
                                       StockBrush(0x808080, false), StockBrush(0x404040, false),
                                       StockBrush(0x000000, false), StockBrush(0x000000, true)};
  switch (which) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
      return brushes[which];
    case WHITE_PEN:
      return whitePen;
    case BLACK_PEN:
      return blackPen;
    case NULL_PEN:
      return nullPen;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
      return DefaultFont();
    default:
      return nullptr;
  }
}

}  // namespace

// Built once and shared: SYSTEM_FONT and DEFAULT_GUI_FONT return the same object. The height of
// -12 asks for a 12 pixel em.
FontImpl* DefaultFont() {
  static FontImpl* const font = [] {
    auto* f = new FontImpl();
    f->logFont.lfHeight = -12;
    std::memcpy(f->logFont.lfFaceName, kDialogFontFace, sizeof(kDialogFontFace));
    f->strike = LaidOutAsNamedFace(f->logFont, FindStrike(f->logFont));
    return Stock(f);
  }();
  return font;
}

BitmapImpl* NewBitmap(int width, int height, std::uint32_t fill) {
  // At the upper limit, 16384 * 16384 * 4 is 2^30 bytes, which still fits an int.
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  auto* bitmap = new BitmapImpl();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pixels.assign(static_cast<std::size_t>(width) * height, fill);
  return bitmap;
}

// The wrappers are filled once, on the first call, so callers must not detach or delete what they
// hold. Any number other than WHITE_PEN or NULL_PEN gives the black pen.
CPen* StockPenObject(int which) {
  static CPen pens[3];
  static const bool attached = [] {
    pens[0].Attach(GetStockObject(WHITE_PEN));
    pens[1].Attach(GetStockObject(BLACK_PEN));
    pens[2].Attach(GetStockObject(NULL_PEN));
    return true;
  }();
  (void)attached;
  return which == WHITE_PEN ? &pens[0] : which == NULL_PEN ? &pens[2] : &pens[1];
}

CBrush* StockBrushObject(int which) {
  static CBrush brushes[6];
  static const bool attached = [] {
    // The index serves as the stock constant as well, which relies on the brushes being numbered 0
    // to 5 without a gap.
    for (int i = 0; i < 6; ++i) brushes[i].Attach(GetStockObject(i));
    return true;
  }();
  (void)attached;
  return (which >= WHITE_BRUSH && which <= NULL_BRUSH) ? &brushes[which] : &brushes[WHITE_BRUSH];
}

CFont* StockFontObject() {
  static CFont font;
  static const bool attached = font.Attach(GetStockObject(DEFAULT_GUI_FONT));
  (void)attached;
  return &font;
}

CBitmap* StockBitmapObject() {
  static CBitmap bitmap;
  // A memory surface starts with no pixels at all: drawing on it does nothing.
  static BitmapImpl* const empty = Stock(new BitmapImpl());
  static const bool attached = bitmap.Attach(HandleOf(empty)) != FALSE;
  (void)attached;
  return &bitmap;
}

}  // namespace platform

HGDIOBJ GetStockObject(int which) { return platform::HandleOf(platform::StockImpl(which)); }

// A null buffer asks for the size needed, whatever count says. A count that is too small writes
// nothing and returns 0, as do pens and brushes.
int GetObjectA(HGDIOBJ hObject, int count, void* buffer) {
  GdiObjectImpl* impl = platform::ImplOf(hObject);
  if (impl == nullptr) return 0;
  if (impl->kind == GdiKind::Bitmap) {
    if (buffer == nullptr) return static_cast<int>(sizeof(BITMAP));
    if (count < static_cast<int>(sizeof(BITMAP))) return 0;
    auto* bitmap = static_cast<platform::BitmapImpl*>(impl);
    BITMAP info;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // Four bytes per pixel without row padding: a width of 100 reports 400. The fields not set
    // here keep the defaults of BITMAP.
    info.bmWidthBytes = bitmap->width * 4;
    std::memcpy(buffer, &info, sizeof(info));
    return static_cast<int>(sizeof(BITMAP));
  }
  if (impl->kind == GdiKind::Font) {
    if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONT));
    if (count < static_cast<int>(sizeof(LOGFONT))) return 0;
    std::memcpy(buffer, &static_cast<platform::FontImpl*>(impl)->logFont, sizeof(LOGFONT));
    return static_cast<int>(sizeof(LOGFONT));
  }
  return 0;
}
