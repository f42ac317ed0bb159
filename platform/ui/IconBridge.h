#pragma once
// Icons as the window layer uses them: the module's group icons by id (for static icon
// controls) and the window system's icon of a top-level window.

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"

namespace platform {

HICON LoadIconResource(UINT id);
// Hands every image of the icon to the window system, which picks the size it shows.
void ApplyWindowIcon(IBackendWindow& window, HICON icon);

}  // namespace platform
