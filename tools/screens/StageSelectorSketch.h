#pragma once
// The stage selector of the main dialog (a group box of push-like radio buttons) in the
// classic flat-and-bevelled look, so the pictures show the whole client area. The game's
// own controls are drawn by the window layer; this is the screenshot tool's rendition.

#include "app/MainDialogLayout.h"
#include "platform/gdi/DC.h"

namespace screens {

// checked: 0-4; enabled: how many buttons from the first are enabled.
void DrawStageSelector(CDC* pDC, const MainDialogLayout& layout, int checked, int enabled);

}  // namespace screens
