#pragma once
// A device context: the current pen, brush, font and bitmap, mix mode, text colour and
// background of one drawing surface, and the operations that draw on it.
//
// Three kinds exist:
//  - a memory surface (CreateCompatibleDC): draws into the bitmap selected into it; with
//    none selected it has no pixels and every drawing call does nothing;
//  - an external surface (AttachSurface): draws into pixels somebody else owns, such as the
//    window's back buffer, clipped to a rectangle, with a viewport origin so that a child
//    control draws in its own client coordinates;
//  - the window's paint surface, CPaintDC (PaintDC.h), which is the second kind set up by
//    the window layer.
// Coordinates are logical: a point (x, y) lands on surface pixel (x + origin.x,
// y + origin.y). Everything is clipped to the surface and to the clip rectangle; drawing
// outside is never an error.
//
// HDC: GetSafeHdc gives a handle for the classic calls that pass one around (for example
// WM_ICONERASEBKGND); FromHandle turns it back into the CDC that owns it, or into a wrapper
// that lives as long as the handle.

#include <cstdint>
#include <memory>

#include "platform/core/String.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;

namespace platform {
struct DcImpl;
}

class CDC {
 public:
  CDC();
  virtual ~CDC();  // deletes the surface it owns
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT: implicit like the original
  static CDC* FromHandle(HDC hdc);

  // Takes over a handle from ::CreateCompatibleDC; fails when this object already holds one.
  BOOL Attach(HDC hdc);
  HDC Detach();
  // A memory surface with no bitmap selected; pDC may be null (the screen).
  BOOL CreateCompatibleDC(CDC* pDC);
  // Releases the surface this object holds (a detached or attached memory surface, or an
  // external one); FALSE when it holds none.
  BOOL DeleteDC();

  // Platform extension: an external surface. `clip` is in surface pixels and is cut to the
  // surface; `origin` is where logical (0, 0) lies on the surface. Replaces any surface held.
  BOOL AttachSurface(const platform::Surface& surface, const RECT& clip, POINT origin);

  // Each returns the object that was current before, to be selected back later. Selecting
  // an empty object (no handle), a null pointer, or doing so on a context without a surface,
  // changes nothing and returns null.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // BLACK_PEN, WHITE_PEN, NULL_PEN, *_BRUSH, NULL_BRUSH, SYSTEM_FONT, DEFAULT_GUI_FONT.
  CGdiObject* SelectStockObject(int which);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // R2_* mix mode of pen and brush drawing; returns the previous one, 0 on failure.
  int SetROP2(int drawMode);
  int GetROP2() const;
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  // TRANSPARENT or OPAQUE; returns the previous one, 0 on failure.
  int SetBkMode(int mode);
  int GetBkMode() const;

  POINT SetViewportOrg(int x, int y);
  POINT SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
  POINT OffsetViewportOrg(int dx, int dy);
  POINT GetViewportOrg() const;
  // Narrows the clip rectangle (logical coordinates). Returns 1 when empty, 2 otherwise
  // (NULLREGION, SIMPLEREGION), 0 without a surface.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  // The clip rectangle in logical coordinates.
  int GetClipBox(LPRECT rect) const;

  // Outlines columns left and right - 1 and rows top and bottom - 1 with the pen and fills
  // the inside with the brush, both through the mix mode. With the null pen the fill covers
  // left..right-1 by top..bottom-1 minus the last column and row, as the classic call does.
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  // Fills with a colour regardless of pen, brush and mix mode. Like the classic call it
  // leaves the background colour set to that colour.
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  // Fills with a brush (copy mode), right and bottom exclusive.
  void FillRect(LPCRECT rect, CBrush* pBrush);
  // Returns the colour set, CLR_INVALID outside the surface or the clip.
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF SetPixel(POINT pt, COLORREF colour) { return SetPixel(pt.x, pt.y, colour); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
  // Lines with the pen through the mix mode; the end point is not drawn.
  POINT MoveTo(int x, int y);
  BOOL LineTo(int x, int y);

  // SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, DSTINVERT, PATCOPY, BLACKNESS,
  // WHITENESS. Source pixels outside the source surface leave the destination alone.
  BOOL BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);
  // Nearest neighbour: destination pixel i takes source pixel xSrc + i * srcWidth / width.
  // Sizes below 1 draw nothing.
  BOOL StretchBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  DWORD rop);

  // Text in the current font, colour and background mode. `count` -1 means up to the NUL.
  // Flags: DT_LEFT/DT_CENTER/DT_RIGHT, DT_TOP/DT_VCENTER/DT_BOTTOM (single line),
  // DT_SINGLELINE, DT_WORDBREAK, DT_EXPANDTABS, DT_NOCLIP, DT_CALCRECT, DT_NOPREFIX. Without
  // DT_NOPREFIX "&A" draws A underlined and "&&" draws "&". Clipped to the rectangle unless
  // DT_NOCLIP. DT_CALCRECT draws nothing and sets the rectangle's right and bottom to fit.
  // Returns the height of the text, 0 when nothing could be laid out.
  int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  // One line at (x, y) as its top-left corner, no prefix processing, not clipped by a box;
  // count -1 means up to the NUL.
  BOOL TextOut(int x, int y, LPCSTR text, int count);
  SIZE GetTextExtent(LPCSTR text, int count) const;
  SIZE GetTextExtent(const CString& text) const;
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

  // The icon's 32 x 32 image (or the nearest one) with its AND mask; see Icon.h.
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT pt, HICON hIcon) { return DrawIcon(pt.x, pt.y, hIcon); }

  HDC m_hDC = nullptr;

 private:
  platform::DcImpl* Impl() const;
  bool m_bOwnsDC = false;
};

// A memory surface compatible with the given one (which may be null); belongs to the
// caller until attached to a CDC or deleted.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon);
