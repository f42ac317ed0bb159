#pragma once
// The system Move command of a top-level window: the window follows the pointer until a
// click drops it, or moves by the arrow keys once one is pressed, until Enter keeps the
// place or Escape puts it back where it was. While a move runs it takes all input.

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"

class CWnd;

namespace platform {

class CWindowMove {
 public:
  void Begin(CWnd* wnd);
  bool IsMoving() const { return m_pMoving != nullptr; }
  // The pointer-following move looks for the pointer every PollMillis() while idle.
  bool FollowsPointer() const { return m_pMoving != nullptr && !m_bByKeys; }
  static int PollMillis();
  void FollowPointer();
  // Input while moving: pointer moves, the dropping click, the keys.
  void HandleEvent(const BackendEvent& event);
  // keep: leave the window where it is now; otherwise back to where it started.
  void End(bool keep);
  // A window that goes ends its move without touching the screen.
  void Forget(const CWnd* wnd);

 private:
  CWnd* m_pMoving = nullptr;
  POINT m_ptStartCursor{};
  POINT m_ptStartWindow{};
  bool m_bByKeys = false;
};

}  // namespace platform
