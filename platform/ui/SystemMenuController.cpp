/*
 * Runs a drawn system menu from opening to the command it yields. Open builds the popup and hands
 * it to the frame as an overlay; input then either moves the highlight and redraws, or ends in
 * Close, which clears the state and sends the choice to the owner. The popup and its owner are set
 * and cleared together, and a null popup makes the input methods return at once. The frame is
 * given a bare pointer, so the overlay is withdrawn before the popup is destroyed.
 */
#include "platform/ui/SystemMenuController.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/Wnd.h"

namespace platform {

void CSystemMenuController::Open(CWnd* wnd, POINT client) {
  if (wnd == nullptr || wnd->GetFrame() == nullptr || m_pPopup != nullptr) return;
  IBackendWindow& window = wnd->GetFrame()->Window();
  if (window.HasWindowMenu()) {
    // The system's own menu opens from the keyboard and the caption, as the system has it;
    // a right-click in the client area opens nothing there.
    if (client.x == 0 && client.y == 0) window.OpenWindowMenu();
    return;
  }
  CMenu* menu = wnd->GetSystemMenu(FALSE);
  if (menu == nullptr || menu->GetMenuItemCount() == 0) return;
  m_pPopup = std::make_unique<CSystemMenuPopup>(*menu, client, wnd->GetFrame()->ClientSize());
  m_pOwner = wnd;
  // Opened from the keyboard, the first item is highlighted so Enter has something to pick.
  if (client.x == 0 && client.y == 0) m_pPopup->MoveHot(+1);
  wnd->GetFrame()->SetOverlay(m_pPopup.get());
  Redraw();
}

void CSystemMenuController::HandleMouse(const BackendEvent& event, POINT client) {
  if (m_pPopup == nullptr) return;
  const int item = m_pPopup->ItemAt(client);
  const RECT bounds = m_pPopup->Bounds();
  switch (event.kind) {
    case BackendEvent::Kind::MouseMove:
      if (m_pPopup->SetHot(item)) Redraw();
      break;
    case BackendEvent::Kind::ButtonDown:
      // A press inside does nothing yet: the release picks the item.
      if (!PtInRect(&bounds, client)) Close(0);
      break;
    case BackendEvent::Kind::ButtonUp:
      // Over a separator or a disabled item the index is -1, and the menu stays open.
      if (item >= 0) Close(static_cast<UINT>(m_pPopup->CommandOf(item)));
      break;
    default:
      break;
  }
}

void CSystemMenuController::HandleKey(const BackendEvent& event) {
  if (m_pPopup == nullptr) return;
  switch (event.key) {
    case VK_UP:
      m_pPopup->MoveHot(-1);
      Redraw();
      break;
    case VK_DOWN:
      m_pPopup->MoveHot(+1);
      Redraw();
      break;
    case VK_RETURN:
      // With nothing highlighted, CommandOf(-1) gives 0, so Enter closes the menu without sending
      // a command.
      Close(static_cast<UINT>(m_pPopup->CommandOf(m_pPopup->Hot())));
      break;
    case VK_ESCAPE:
      Close(0);
      break;
    default:
      if (event.key >= 'A' && event.key <= 'Z') {
        const int item = m_pPopup->ItemForKey(static_cast<char>(event.key));
        if (item >= 0) Close(static_cast<UINT>(m_pPopup->CommandOf(item)));
      } else if (event.alt && event.key == VK_SPACE) {
        Close(0);
      }
      break;
  }
}

void CSystemMenuController::Redraw() {
  if (m_pPopup == nullptr || m_pOwner == nullptr || m_pOwner->GetFrame() == nullptr) return;
  CTopLevelFrame& frame = *m_pOwner->GetFrame();
  const SIZE size = frame.ClientSize();
  // The origin is zero because the popup's bounds are already in the frame's client pixels.
  PaintTarget target{frame.Window().Surface(), RECT{0, 0, size.cx, size.cy}, POINT{0, 0}};
  m_pPopup->Draw(target);
  frame.Window().Present(m_pPopup->Bounds());
}

void CSystemMenuController::Close(UINT chosen) {
  if (m_pPopup == nullptr) return;
  // Owner and bounds are copied first, since both are still needed after the members are cleared.
  CWnd* owner = m_pOwner;
  const RECT bounds = m_pPopup->Bounds();
  if (owner->GetFrame() != nullptr) owner->GetFrame()->SetOverlay(nullptr);
  m_pPopup.reset();
  m_pOwner = nullptr;
  owner->InvalidateRect(&bounds, TRUE);
  // Sent once the menu is gone: the command may run a modal loop of its own.
  if (chosen != 0) owner->SendMessage(WM_SYSCOMMAND, chosen, 0);
}

void CSystemMenuController::Forget(const CWnd* wnd) {
  if (m_pPopup == nullptr || m_pOwner != wnd) return;
  if (wnd->GetFrame() != nullptr) wnd->GetFrame()->SetOverlay(nullptr);
  m_pPopup.reset();
  m_pOwner = nullptr;
}

}  // namespace platform
