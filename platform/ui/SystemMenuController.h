#pragma once
// The open system menu of a top-level window: opening it over the window, the pointer and
// the keys while it is open, and closing it, with the chosen command sent to its owner as
// WM_SYSCOMMAND. At most one is open at a time.

#include <memory>

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"
#include "platform/ui/SystemMenuPopup.h"

class CWnd;

namespace platform {

class CSystemMenuController {
 public:
  // At a client point; at (0, 0), as from the keyboard, with the first item highlighted.
  void Open(CWnd* wnd, POINT client);
  bool IsOpen() const { return m_pPopup != nullptr; }
  bool IsOwnedBy(const CWnd* wnd) const { return m_pPopup != nullptr && m_pOwner == wnd; }
  const CSystemMenuPopup* Popup() const { return m_pPopup.get(); }

  // Pointer input over the owner's client area, at a client point.
  void HandleMouse(const BackendEvent& event, POINT client);
  void HandleKey(const BackendEvent& event);
  // chosen: the command to send, 0 for none. What lay under the menu is painted again.
  void Close(UINT chosen);
  // The owner goes: the menu goes with it, without painting or sending anything.
  void Forget(const CWnd* wnd);

 private:
  void Redraw();

  std::unique_ptr<CSystemMenuPopup> m_pPopup;
  CWnd* m_pOwner = nullptr;
};

}  // namespace platform
