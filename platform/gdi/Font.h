#pragma once
// A font: a face name (code page 932) and a size. The face is looked up through fontconfig
// with lang=ja and loaded with FreeType once per process; every later CFont of the same face
// and size reuses the loaded face and its rendered glyphs, so creating and deleting a CFont
// per label costs next to nothing.

#include "platform/gdi/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
 public:
  CFont() = default;
  // Size in tenths of a point; with no reference surface at 96 dots per inch, so the em
  // height is MulDiv(tenths, 96, 720) pixels (9 points: 12, 20 points: 27, 40 points: 53).
  BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* pDC = nullptr);
  // lfHeight in tenths of a point, converted as above.
  BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* pDC = nullptr);
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  BOOL GetLogFont(LOGFONT* logFont) const;
  operator HFONT() const { return m_hObject; }  // NOLINT
};
