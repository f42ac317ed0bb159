/*
 * Draws outlined rectangles and centred text on a device context it borrows. Each call creates its
 * own pen and brush, or font, selects them and draws, so calls can come in any order. With a null
 * context they do nothing.
 */
#include "display/DcPainter.h"

#include "display/PenBrushScope.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

namespace {

// "ＭＳ ゴシック": the Japanese sans-serif face of the labels.
constexpr char kLabelFace[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37

}  // namespace

CDcPainter::CDcPainter(CDC* pDC, BOOL bXorMode) : m_pDC(pDC), m_bXorMode(bXorMode) {}

CDcPainter::~CDcPainter() {}

void CDcPainter::DrawFramedRect(RECT rect, COLORREF penColour, COLORREF brushColour) {
  if (m_pDC == nullptr) return;
  CPenBrushScope scope(m_pDC, m_bXorMode);
  scope.m_pen.Attach(::CreatePen(PS_SOLID, 1, penColour));
  scope.m_brush.Attach(::CreateSolidBrush(brushColour));
  scope.m_pOldPen = m_pDC->SelectObject(&scope.m_pen);
  scope.m_pOldBrush = m_pDC->SelectObject(&scope.m_brush);
  m_pDC->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void CDcPainter::DrawLabel(RECT rect, CString text, int pointSize, COLORREF textColour) {
  if (m_pDC == nullptr) return;
  CFont font;
  font.CreatePointFont(pointSize, kLabelFace, nullptr);
  CFont* pOldFont = m_pDC->SelectObject(&font);
  const COLORREF oldColour = m_pDC->SetTextColor(textColour);
  // Without this the text would fill its background and hide the box drawn beneath the label.
  m_pDC->SetBkMode(TRANSPARENT);
  m_pDC->DrawText(text.GetString(), text.GetLength(), &rect, kLabelFormat);
  m_pDC->SetTextColor(oldColour);
  // The old font goes back first, because a GDI font must not be deleted while a context has it
  // selected.
  m_pDC->SelectObject(pOldFont);
  font.DeleteObject();
}
