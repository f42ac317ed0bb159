#pragma once
// The base of pens, brushes, fonts and bitmaps: a C++ object that owns one drawing-object
// handle. Attach takes the handle over; DeleteObject (and the destructor) gives it back and
// leaves the object empty, ready for the next Create*.

#include "platform/gdi/GdiTypes.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT: implicit like the original

  // Fails (FALSE) for a null handle or when the object already holds one.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // FALSE when there was nothing to delete.
  BOOL DeleteObject();
  // As ::GetObjectA on the held handle.
  int GetObject(int count, void* buffer) const;

  HGDIOBJ m_hObject = nullptr;
};

// The classic free functions over handles. A handle from a Create* function belongs to the
// caller until it is attached or deleted; stock handles are never freed.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirectA(const LOGFONT* logFont);
inline HFONT CreateFontIndirect(const LOGFONT* logFont) { return CreateFontIndirectA(logFont); }
BOOL DeleteObject(HGDIOBJ hObject);
HGDIOBJ GetStockObject(int which);
// BITMAP for a bitmap, LOGFONT for a font; returns the bytes written, 0 on failure.
int GetObjectA(HGDIOBJ hObject, int count, void* buffer);
inline int GetObject(HGDIOBJ hObject, int count, void* buffer) { return GetObjectA(hObject, count, buffer); }
