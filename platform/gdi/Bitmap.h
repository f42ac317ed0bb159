#pragma once
// A bitmap: always 32-bit XRGB once created or loaded; 8-bit paletted and 4-bit resources
// are expanded through their palette when loaded.

#include <cstddef>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Surface.h"

class CDC;

class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  // A black bitmap of the given size; fails (no handle) for a width or height below 1.
  BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
  // A bitmap resource of the module; fails when there is none or it does not decode.
  BOOL LoadBitmap(UINT resourceId);
  BOOL LoadBitmap(LPCSTR resourceName);
  int GetBitmap(BITMAP* info) const;
  operator HBITMAP() const { return m_hObject; }  // NOLINT
};

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Name is MAKEINTRESOURCE(id); the instance is the module's (there is one module).
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
inline HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) { return LoadBitmapA(instance, name); }

namespace platform {

// Decodes a .bmp file image (BITMAPFILEHEADER first) or a packed DIB (BITMAPINFOHEADER
// first): 1, 4, 8, 24 or 32 bits per pixel, uncompressed, bottom-up or top-down. Returns
// null for anything else, a truncated file or absurd dimensions.
HBITMAP CreateBitmapFromBmp(const void* data, std::size_t size);

// The pixels of a bitmap handle, for tools and tests that read a picture back. Valid while
// the bitmap lives; empty for a null or non-bitmap handle.
Surface GetBitmapSurface(HBITMAP hBitmap);

}  // namespace platform
