#include "platform/ui/TopLevelFrame.h"

#include "platform/ui/ClassicLook.h"
#include "platform/ui/PaintTarget.h"
#include "platform/ui/SystemMenuPopup.h"
#include "platform/ui/Wnd.h"

namespace platform {

CTopLevelFrame::CTopLevelFrame(CWnd& wnd, std::unique_ptr<IBackendWindow> window, SIZE client, CWnd* owner)
    : m_wnd(wnd), m_pWindow(std::move(window)), m_client(client), m_pOwner(owner) {}

CTopLevelFrame::~CTopLevelFrame() = default;

void CTopLevelFrame::AddDirty(const RECT* rect, bool erase) {
  const RECT client{0, 0, m_client.cx, m_client.cy};
  RECT area = client;
  if (rect != nullptr && !IntersectRect(&area, rect, &client)) return;
  std::lock_guard lock(m_mutex);
  UnionRect(&m_rcDirty, &m_rcDirty, &area);
  m_bDirty = true;
  if (erase) m_bErase = true;
}

bool CTopLevelFrame::TakeDirty(RECT& rect, bool& erase) {
  std::lock_guard lock(m_mutex);
  if (!m_bDirty) return false;
  rect = m_rcDirty;
  erase = m_bErase;
  m_rcDirty = RECT{};
  m_bDirty = false;
  m_bErase = false;
  return true;
}

bool CTopLevelFrame::IsDirty() const {
  std::lock_guard lock(m_mutex);
  return m_bDirty;
}

void CTopLevelFrame::Erase(const RECT& rect) {
  PaintTarget target{m_pWindow->Surface(), rect, POINT{0, 0}};
  CClassicLook(target).Fill(rect, kFaceColour);
}

void CTopLevelFrame::Paint(const RECT& rect, bool erase) {
  if (m_bPainting) {
    // A handler asked for a paint while one runs: do it next round.
    AddDirty(&rect, erase);
    return;
  }
  m_bPainting = true;
  m_rcPaint = rect;
  if (erase) m_wnd.SendMessage(m_bIconic ? WM_ICONERASEBKGND : WM_ERASEBKGND, 0, 0);
  m_wnd.SendMessage(WM_PAINT, 0, 0);
  // The dialog window may have been destroyed by its own paint handler.
  if (m_wnd.GetSafeHwnd() != nullptr && !m_bIconic) PaintChildren(m_wnd, POINT{0, 0}, rect);
  RECT shown = rect;
  if (m_pOverlay != nullptr) {
    PaintTarget target{m_pWindow->Surface(), RECT{0, 0, m_client.cx, m_client.cy}, POINT{0, 0}};
    m_pOverlay->Draw(target);
    const RECT menu = m_pOverlay->Bounds();
    UnionRect(&shown, &shown, &menu);
  }
  m_bPainting = false;
  m_rcPaint = RECT{};
  m_pWindow->Present(shown);
  m_bPresented = true;
}

void CTopLevelFrame::PaintChildren(CWnd& parent, POINT origin, const RECT& clip) {
  // The first control of the template is on top, so the last one is drawn first.
  const auto& children = parent.GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CWnd* child = *it;
    if (!child->IsWindowVisible()) continue;
    const RECT placed = child->GetPlacement();
    RECT onSurface{placed.left + origin.x, placed.top + origin.y, placed.right + origin.x, placed.bottom + origin.y};
    RECT area{};
    if (!IntersectRect(&area, &onSurface, &clip)) continue;
    PaintTarget target{m_pWindow->Surface(), area, POINT{onSurface.left, onSurface.top}};
    child->PaintSelf(target);
    PaintChildren(*child, target.origin, area);
  }
}

}  // namespace platform
