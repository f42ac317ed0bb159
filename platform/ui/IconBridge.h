#pragma once
// Icons as the window layer uses them: the module's group icons by id (for static icon
// controls) and the window system's icon of a top-level window.

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"

namespace platform {

HICON LoadIconResource(UINT id);
// Hands the icon's image of that size (or the nearest) to the window system.
void ApplyWindowIcon(IBackendWindow& window, HICON icon, int size);
// The module's own icon, the one the system shows for the program file: its lowest icon
// id, which a program gives 1. Its larger sizes complete the window's icon (below).
constexpr UINT kProgramIconId = 1;

// Hands the big (32 pixels) and the small (16 pixels) image to the window system, each
// from its own icon or, where only one is set, both from that one; and, for a window
// system that picks the size it shows, every image of both and the program icon's images
// larger than all of them, so a switcher or dock showing the window large gets a drawn
// picture rather than the window icon's largest scaled up.
void ApplyWindowIcons(IBackendWindow& window, HICON big, HICON small);

}  // namespace platform
