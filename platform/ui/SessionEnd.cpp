// The session ending from outside the program: each turn of a loop looks, and ends the
// innermost modal dialog the way its close box would; the loop of the dialog below it then
// ends its own the same way, down to the main dialog, whose end lets the program reach its
// one exit path.

#include <atomic>

#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/UiLoop.h"

namespace platform {

bool CUiLoop::EndSession(int why, bool wake) {
  if (why == kSessionGoesOn) return false;
  int none = kSessionGoesOn;
  m_nSessionEnd.compare_exchange_strong(none, why, std::memory_order_acq_rel);
  // Only a loop that has run has a backend to wake (and the flag orders its setting-up
  // before this thread's look at it).
  if (!m_bLoopStarted.load(std::memory_order_acquire)) return false;
  if (wake) WakeOnce();
  return true;
}

void CUiLoop::ForgetSessionEnd() {
  m_nSessionEnd.store(kSessionGoesOn, std::memory_order_release);
  m_pClosedForSessionEnd = nullptr;
  m_bQuitForSessionEnd = false;
}

bool CUiLoop::CloseForSessionEnd(const std::function<bool()>& done) {
  if (SessionEnd() == kSessionGoesOn) return false;
  CWnd* modal = ActiveModal();
  if (modal == nullptr) {
    // No dialog: the application's own loop ends as WM_QUIT ends it.
    if (m_bQuitForSessionEnd) return false;
    m_bQuitForSessionEnd = true;
    PostQuit(0);
    return true;
  }
  if (modal == m_pClosedForSessionEnd) return false;
  m_pClosedForSessionEnd = modal;
  // A menu or a move in progress goes first, as it does for the close box.
  m_menu.Close(0);
  m_move.End(true);
  m_pCapture = nullptr;
  modal->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  // The session does not wait for a dialog that would rather stay: it ends as Cancel.
  if (!done()) {
    if (auto* dialog = dynamic_cast<CDialog*>(modal); dialog != nullptr && dialog->IsModalRunning()) {
      dialog->EndDialog(IDCANCEL);
    }
  }
  return true;
}

}  // namespace platform
