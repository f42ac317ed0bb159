#include "platform/gdi/Font.h"

#include <cstring>

#include "platform/gdi/DC.h"

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* pDC) {
  LOGFONT lf;
  lf.lfHeight = pointSize;
  if (faceName != nullptr) {
    std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC*) {
  if (logFont == nullptr) return FALSE;
  LOGFONT lf = *logFont;
  // Tenths of a point at 96 dots per inch, rounded as the classic MulDiv does, and negative:
  // a character height, not a cell height. Every surface here is a 96-dpi screen surface,
  // so a reference surface changes nothing.
  const LONG magnitude = logFont->lfHeight < 0 ? -logFont->lfHeight : logFont->lfHeight;
  lf.lfHeight = -MulDiv(magnitude, 96, 720);
  if (lf.lfHeight == 0 && magnitude != 0) lf.lfHeight = -1;
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirectA(logFont)); }

BOOL CFont::GetLogFont(LOGFONT* logFont) const {
  return ::GetObjectA(m_hObject, static_cast<int>(sizeof(LOGFONT)), logFont) != 0 ? TRUE : FALSE;
}
