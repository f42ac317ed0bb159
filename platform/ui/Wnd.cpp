#include "platform/ui/Wnd.h"

#include <algorithm>

#include "platform/core/Cp932.h"
#include "platform/ui/IconBridge.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaintTarget.h"
#include "platform/ui/SystemMenuText.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/WindowMenuBridge.h"

using platform::CUiLoop;

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // The window may still be up when the object goes (a dialog object destroyed without
  // DoModal having ended it): take it off every list without sending it messages.
  DetachHandle();  // takes the window's timers with it
  if (m_pFrame != nullptr) {
    CUiLoop::Instance().RemoveFrame(m_pFrame.get());
    m_pFrame.reset();
  }
  if (m_pParent != nullptr) m_pParent->RemoveChild(this);
  for (CWnd* child : m_children) child->m_pParent = nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd) { return CUiLoop::Instance().FromHandle(hwnd); }

void CWnd::AttachHandle() {
  if (m_hWnd != nullptr) return;
  m_hWnd = platform::RegisterWindow(this);
  CUiLoop::Instance().AddWindow(this);
}

void CWnd::DetachHandle() {
  if (m_hWnd == nullptr) return;
  // After this no other thread is inside OnInvalidate, so the frame may go.
  platform::UnregisterWindow(m_hWnd);
  CUiLoop::Instance().RemoveWindow(this);
  m_hWnd = nullptr;
}

BOOL CWnd::CreateChild(CWnd* parent, DWORD style, const RECT& rect, int id, LPCSTR text) {
  if (parent == nullptr || m_hWnd != nullptr) return FALSE;
  m_dwStyle = style | WS_CHILD;
  m_bEnabled.store((style & WS_DISABLED) != 0 ? FALSE : TRUE);
  m_rcWindow = rect;
  m_nID = id;
  m_strText = text;
  parent->AddChild(this);
  AttachHandle();
  SendMessage(WM_CREATE);
  return TRUE;
}

BOOL CWnd::CreateFrame(int width, int height, CWnd* owner) {
  if (m_pFrame != nullptr || m_pParent != nullptr) return FALSE;
  CUiLoop& loop = CUiLoop::Instance();
  std::string error;
  if (!loop.Open(error)) return FALSE;
  platform::WindowDesc desc;
  desc.width = width;
  desc.height = height;
  desc.titleUtf8 = platform::cp932::ToUtf8(m_strText.View());
  desc.style = m_dwStyle;
  CWnd* ownerTop = owner != nullptr ? owner->GetTopLevel() : nullptr;
  if (ownerTop != nullptr && ownerTop->m_pFrame != nullptr) desc.owner = &ownerTop->m_pFrame->Window();
  // Centred over the owner, or on the screen for the first window.
  POINT pos{0, 0};
  if (ownerTop != nullptr && ownerTop->m_pFrame != nullptr) {
    const POINT ownerPos = ownerTop->m_pFrame->Window().GetPosition();
    const SIZE ownerSize = ownerTop->m_pFrame->ClientSize();
    pos = POINT{ownerPos.x + (ownerSize.cx - width) / 2, ownerPos.y + (ownerSize.cy - height) / 2};
  } else {
    const SIZE screen = loop.Backend().ScreenSize();
    pos = POINT{(screen.cx - width) / 2, (screen.cy - height) / 2};
  }
  if (pos.x < 0) pos.x = 0;
  if (pos.y < 0) pos.y = 0;
  desc.placed = true;
  desc.position = pos;
  auto window = loop.Backend().CreateWindow(desc);
  if (window == nullptr) return FALSE;
  window->SetPosition(pos);
  m_pFrame = std::make_unique<platform::CTopLevelFrame>(*this, std::move(window), SIZE{width, height}, ownerTop);
  m_rcWindow = RECT{pos.x, pos.y, pos.x + width, pos.y + height};
  loop.AddFrame(m_pFrame.get());
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  SendMessage(WM_DESTROY);
  for (CWnd* child : std::vector<CWnd*>(m_children)) child->DestroyWindow();
  CUiLoop& loop = CUiLoop::Instance();
  loop.KillTimers(this);
  DetachHandle();
  if (m_pFrame != nullptr) {
    loop.RemoveFrame(m_pFrame.get());
    m_pFrame.reset();
  }
  return TRUE;
}

// --- Messages -------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return 0;
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return FALSE;
  CUiLoop::Instance().Post(m_hWnd, message, wParam, lParam);
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers may send further messages (and even run a nested dialog); Default must see the
  // message its own handler was called for.
  const CurrentMessage saved = m_current;
  m_current = CurrentMessage{message, wParam, lParam};
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  m_current = saved;
  return result;
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CUiLoop& loop = CUiLoop::Instance();
  switch (message) {
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      if (m_pFrame != nullptr && m_pFrame->IsPainting()) m_pFrame->Erase(m_pFrame->PaintRect());
      return 1;
    case WM_SYSCOMMAND:
      switch (static_cast<UINT>(wParam) & 0xFFF0) {
        case SC_CLOSE:
          SendMessage(WM_CLOSE);
          break;
        case SC_MOVE:
          loop.BeginMove(GetTopLevel());
          break;
        case SC_MINIMIZE:
          ShowWindow(SW_MINIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(SW_RESTORE);
          break;
        case SC_KEYMENU:
          loop.OpenSystemMenu(GetTopLevel(), POINT{0, 0});
          break;
        default:
          break;
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETICON:
      return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(GetIcon(wParam == ICON_BIG));
    case WM_SETTEXT:
      SetWindowText(reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&pt);
      SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_CONTEXTMENU:
      if (m_pParent != nullptr) return m_pParent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
      if (m_pFrame != nullptr && (m_dwStyle & WS_SYSMENU) != 0) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(&pt);
        loop.OpenSystemMenu(this, pt);
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) {
        if (CWnd* top = GetTopLevel(); top != nullptr) top->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_SPACE) {
        if (CWnd* top = GetTopLevel(); top != nullptr) top->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
      }
      return 0;
    default:
      return 0;
  }
}

// --- Invalidation ---------------------------------------------------------------------------

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL erase) { return ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::OnInvalidate(const RECT* rect, BOOL erase) {
  m_nInvalidations.fetch_add(1);
  // Children draw into their top-level window's surface, so the dirty area goes to it, in
  // its client pixels and clipped to the child.
  RECT area =
      rect != nullptr ? *rect : RECT{0, 0, m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top};
  const CWnd* wnd = this;
  while (wnd->m_pParent != nullptr) {
    const RECT self{0, 0, wnd->m_rcWindow.right - wnd->m_rcWindow.left, wnd->m_rcWindow.bottom - wnd->m_rcWindow.top};
    if (!IntersectRect(&area, &area, &self)) return;
    OffsetRect(&area, wnd->m_rcWindow.left, wnd->m_rcWindow.top);
    wnd = wnd->m_pParent;
  }
  if (wnd->m_pFrame == nullptr) return;
  wnd->m_pFrame->AddDirty(wnd == this ? rect : &area, erase);
  CUiLoop::Instance().RequestPaint();
}

void CWnd::UpdateWindow() {
  CWnd* top = GetTopLevel();
  if (top == nullptr || top->m_pFrame == nullptr) return;
  RECT rc{};
  bool erase = false;
  if (top->m_pFrame->TakeDirty(rc, erase)) top->m_pFrame->Paint(rc, erase);
}

void CWnd::PaintSelf(const platform::PaintTarget&) {}

// --- Geometry -------------------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT rect) const {
  if (rect == nullptr) return;
  *rect = RECT{0, 0, m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top};
}

void CWnd::ClientToScreen(LPPOINT point) const {
  if (point == nullptr) return;
  for (const CWnd* wnd = this; wnd != nullptr; wnd = wnd->m_pParent) {
    if (wnd->m_pFrame != nullptr) {
      const POINT pos = wnd->m_pFrame->Window().GetPosition();
      point->x += pos.x;
      point->y += pos.y;
      return;
    }
    point->x += wnd->m_rcWindow.left;
    point->y += wnd->m_rcWindow.top;
  }
}

void CWnd::ScreenToClient(LPPOINT point) const {
  if (point == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(&origin);
  point->x -= origin.x;
  point->y -= origin.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(&origin);
  OffsetRect(rect, origin.x, origin.y);
}

void CWnd::ScreenToClient(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(&origin);
  OffsetRect(rect, -origin.x, -origin.y);
}

void CWnd::GetWindowRect(LPRECT rect) const {
  if (rect == nullptr) return;
  GetClientRect(rect);
  ClientToScreen(rect);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (m_pFrame != nullptr) {
    // A top-level window keeps the size of its surface; only its place changes.
    m_pFrame->Window().SetPosition(POINT{x, y});
    const SIZE size = m_pFrame->ClientSize();
    m_rcWindow = RECT{x, y, x + size.cx, y + size.cy};
    return;
  }
  const RECT old = m_rcWindow;
  if (repaint && m_pParent != nullptr && IsWindowVisible()) m_pParent->InvalidateRect(&old, TRUE);
  m_rcWindow = RECT{x, y, x + width, y + height};
  if (repaint) InvalidateRect(nullptr, TRUE);
}

// --- State ----------------------------------------------------------------------------------

CWnd* CWnd::GetTopLevel() {
  CWnd* wnd = this;
  while (wnd->m_pParent != nullptr) wnd = wnd->m_pParent;
  return wnd;
}

DWORD CWnd::GetStyle() const {
  return (m_dwStyle & ~static_cast<DWORD>(WS_DISABLED)) | (m_bEnabled.load() ? 0u : static_cast<DWORD>(WS_DISABLED));
}

void CWnd::SetWindowText(LPCSTR text) {
  m_strText = text;
  if (m_pFrame != nullptr) {
    m_pFrame->Window().SetTitle(platform::cp932::ToUtf8(m_strText.View()));
  } else if (m_hWnd != nullptr) {
    InvalidateRect(nullptr, TRUE);
  }
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  const BOOL wasVisible = (m_dwStyle & WS_VISIBLE) != 0 ? TRUE : FALSE;
  switch (nCmdShow) {
    case SW_HIDE:
      if (wasVisible && m_pParent != nullptr) {
        const RECT rc = m_rcWindow;
        m_pParent->InvalidateRect(&rc, TRUE);
      }
      m_dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
      if (m_pFrame != nullptr) m_pFrame->Window().Show(false);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (m_pFrame != nullptr && !m_pFrame->IsIconic()) {
        m_pFrame->SetIconic(true);
        m_pFrame->Window().Minimize();
        InvalidateRect(nullptr, TRUE);
      }
      break;
    case SW_RESTORE:
      if (m_pFrame != nullptr && m_pFrame->IsIconic()) {
        m_pFrame->SetIconic(false);
        m_pFrame->Window().Restore();
        InvalidateRect(nullptr, TRUE);
      }
      [[fallthrough]];
    default:
      m_dwStyle |= WS_VISIBLE;
      if (m_pFrame != nullptr) {
        // By now the dialog has added its items to the system menu.
        if (m_pFrame->Window().HasWindowMenu()) platform::HandWindowMenu(m_pFrame->Window(), GetSystemMenu(FALSE));
        m_pFrame->Window().Show(true);
      } else if (!wasVisible) {
        InvalidateRect(nullptr, TRUE);
      }
      break;
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  for (const CWnd* wnd = this; wnd != nullptr; wnd = wnd->m_pParent) {
    if ((wnd->m_dwStyle & WS_VISIBLE) == 0) return FALSE;
  }
  return TRUE;
}

BOOL CWnd::IsIconic() const { return m_pFrame != nullptr && m_pFrame->IsIconic() ? TRUE : FALSE; }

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
  const BOOL now = enable ? TRUE : FALSE;
  const BOOL before = m_bEnabled.exchange(now);
  if (before != now) OnEnableChanged();
  return before ? FALSE : TRUE;
}

void CWnd::OnEnableChanged() {
  // A top-level window that is disabled (the owner of a modal dialog) looks the same; a
  // control changes its caption colour.
  if (m_pParent != nullptr) InvalidateRect(nullptr, TRUE);
}

CWnd* CWnd::SetFocus() {
  CUiLoop& loop = CUiLoop::Instance();
  CWnd* previous = loop.GetFocus();
  if (previous == this) return previous;
  if (previous != nullptr) previous->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
  loop.SetFocus(this);
  SendMessage(WM_SETFOCUS, previous != nullptr ? reinterpret_cast<WPARAM>(previous->m_hWnd) : 0);
  return previous;
}

CWnd* CWnd::GetFocus() { return CUiLoop::Instance().GetFocus(); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void* callback) {
  if (m_hWnd == nullptr) return 0;
  CUiLoop::Instance().SetTimer(this, id, elapse, callback);
  return id != 0 ? id : 1;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return CUiLoop::Instance().KillTimer(this, id); }

CMenu* CWnd::GetSystemMenu(BOOL revert) {
  if (m_pParent != nullptr || (m_dwStyle & WS_SYSMENU) == 0) return nullptr;
  if (m_pSystemMenu == nullptr || revert) {
    m_pSystemMenu = std::make_unique<CMenu>();
    platform::AppendStandardSystemItems(*m_pSystemMenu);
  }
  return revert ? nullptr : m_pSystemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  HICON& slot = big ? m_hIconBig : m_hIconSmall;
  const HICON other = big ? m_hIconSmall : m_hIconBig;
  HICON old = slot;
  slot = icon;
  // An unset icon stands in with the other one, so a dialog that sets one icon as both its
  // big and its small one changes nothing the second time: handing every size over again
  // would only decode and send them twice.
  const bool unchanged = old == nullptr && icon == other;
  if (m_pFrame != nullptr && icon != nullptr && !unchanged) {
    platform::ApplyWindowIcons(m_pFrame->Window(), m_hIconBig, m_hIconSmall);
  }
  return old;
}

HICON CWnd::GetIcon(BOOL big) const { return big ? m_hIconBig : m_hIconSmall; }
