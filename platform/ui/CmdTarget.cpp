/*
 * Finds a message's handler in the chained tables and calls it through its thunk. The first match
 * ends the search, so a derived class's entry hides its base's, and the result is written only
 * when a handler ran.
 */
#include "platform/ui/CmdTarget.h"

#include "platform/ui/Messages.h"

namespace {

const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr}};
const AFX_MSGMAP kRootMap = {nullptr, kNoEntries};

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT message, WPARAM wParam) {
  if (e.nMessage != message) return false;
  if (message != WM_COMMAND) return true;
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Both ends of the id range belong to it: 100 to 105 takes 100 and 105.
  return e.nCode == code && id >= e.nID && id <= e.nLastID;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kRootMap; }

BOOL CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnThunk != nullptr; ++e) {
      if (!Matches(*e, message, wParam)) continue;
      const LRESULT r = e->pfnThunk(this, wParam, lParam);
      if (result != nullptr) *result = r;
      return TRUE;
    }
    if (map == &kRootMap) break;
  }
  return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) { return OnWndMsg(WM_COMMAND, MAKEWPARAM(id, code), 0, nullptr); }
