#include "platform/ui/WindowMove.h"

#include "platform/ui/Messages.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/Wnd.h"

namespace platform {
namespace {

constexpr int kMoveStep = 8;     // pixels per arrow key while moving a window
constexpr int kMovePollMs = 15;  // how often a moving window looks for the pointer

}  // namespace

int CWindowMove::PollMillis() { return kMovePollMs; }

void CWindowMove::Begin(CWnd* wnd) {
  if (wnd == nullptr || wnd->GetFrame() == nullptr) return;
  m_pMoving = wnd;
  m_bByKeys = false;
  m_ptStartCursor = wnd->GetFrame()->Window().GetCursorScreenPos();
  m_ptStartWindow = wnd->GetFrame()->Window().GetPosition();
}

void CWindowMove::FollowPointer() {
  if (m_pMoving == nullptr) return;
  IBackendWindow& window = m_pMoving->GetFrame()->Window();
  const POINT cursor = window.GetCursorScreenPos();
  const POINT target{m_ptStartWindow.x + cursor.x - m_ptStartCursor.x,
                     m_ptStartWindow.y + cursor.y - m_ptStartCursor.y};
  const POINT now = window.GetPosition();
  if (target.x != now.x || target.y != now.y) window.SetPosition(target);
}

void CWindowMove::HandleEvent(const BackendEvent& event) {
  if (m_pMoving == nullptr) return;
  IBackendWindow& window = m_pMoving->GetFrame()->Window();
  switch (event.kind) {
    case BackendEvent::Kind::MouseMove:
      if (!m_bByKeys) FollowPointer();
      return;
    case BackendEvent::Kind::ButtonDown:
      // The click that drops the window is used up by the move.
      if (!m_bByKeys) FollowPointer();
      End(true);
      return;
    case BackendEvent::Kind::KeyDown: {
      POINT pos = window.GetPosition();
      switch (event.key) {
        case VK_LEFT:
          pos.x -= kMoveStep;
          break;
        case VK_RIGHT:
          pos.x += kMoveStep;
          break;
        case VK_UP:
          pos.y -= kMoveStep;
          break;
        case VK_DOWN:
          pos.y += kMoveStep;
          break;
        case VK_RETURN:
          End(true);
          return;
        case VK_ESCAPE:
          End(false);
          return;
        default:
          return;
      }
      m_bByKeys = true;
      window.SetPosition(pos);
      return;
    }
    default:
      return;
  }
}

void CWindowMove::End(bool keep) {
  if (m_pMoving == nullptr) return;
  if (!keep) m_pMoving->GetFrame()->Window().SetPosition(m_ptStartWindow);
  m_pMoving = nullptr;
}

void CWindowMove::Forget(const CWnd* wnd) {
  if (m_pMoving == wnd) m_pMoving = nullptr;
}

}  // namespace platform
