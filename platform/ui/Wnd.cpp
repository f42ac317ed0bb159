#include "platform/ui/Wnd.h"

#include <algorithm>

CWnd::CWnd() = default;

CWnd::~CWnd() {
  DetachHandle();
  if (m_pParent != nullptr) m_pParent->RemoveChild(this);
  for (CWnd* child : m_children) child->m_pParent = nullptr;
}

void CWnd::AttachHandle() {
  if (m_hWnd == nullptr) m_hWnd = platform::RegisterWindow(this);
}

void CWnd::DetachHandle() {
  if (m_hWnd != nullptr) {
    platform::UnregisterWindow(m_hWnd);
    m_hWnd = nullptr;
  }
}

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL erase) { return ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::OnInvalidate(const RECT*, BOOL) { m_nInvalidations.fetch_add(1); }

void CWnd::AddChild(CWnd* child) {
  if (child == nullptr || child->m_pParent == this) return;
  if (child->m_pParent != nullptr) child->m_pParent->RemoveChild(child);
  child->m_pParent = this;
  m_children.push_back(child);
}

void CWnd::RemoveChild(CWnd* child) {
  const auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_pParent = nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : m_children) {
    if (child->m_nID == id) return child;
  }
  return nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = m_bEnabled ? FALSE : TRUE;
  const BOOL now = enable ? TRUE : FALSE;
  if (now != m_bEnabled) {
    m_bEnabled = now;
    OnEnableChanged();
  }
  return wasDisabled;
}
