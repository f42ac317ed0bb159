#include "platform/ui/WindowMenuBridge.h"

#include <vector>

#include "platform/core/Cp932.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

namespace platform {

void HandWindowMenu(IBackendWindow& window, const CMenu* menu) {
  std::vector<WindowMenuItem> added;
  if (menu != nullptr) {
    for (const MenuItem& item : menu->GetItems()) {
      const bool separator = (item.flags & MF_SEPARATOR) != 0;
      // The system's own commands are in the system's menu already.
      if (!separator && item.id >= SC_SIZE) continue;
      // One separator between groups, none at the end.
      if (separator && !added.empty() && added.back().separator) continue;
      WindowMenuItem out;
      out.id = static_cast<UINT>(item.id);
      out.separator = separator;
      out.grayed = (item.flags & MF_GRAYED) != 0;
      if (!separator) out.textUtf8 = cp932::ToUtf8(item.text.View());
      added.push_back(std::move(out));
    }
  }
  while (!added.empty() && added.back().separator) added.pop_back();
  window.SetWindowMenu(added);
}

}  // namespace platform
