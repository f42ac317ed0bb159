#pragma once
// The X desktop's settings (its scale and double-click setting), read on an X connection of
// their own. The connection is XCB's, which keeps its errors to itself: a settings daemon
// that goes while it is read from only means that there is nothing to read, and never
// touches Xlib's error handlers, which belong to the whole process.

#include <string>

#include "platform/backend/sdl/DesktopSettings.h"

struct xcb_connection_t;

namespace platform::sdl {

// From the server DISPLAY names; the defaults when there is none to reach. `gdkScale` is
// the GDK_SCALE variable.
DesktopSettings ReadDesktopSettings(const std::string& gdkScale);

// The reading itself, from a connection to the server whose default screen is `screen`.
DesktopSettings ReadX11DesktopSettings(xcb_connection_t* connection, int screen, const std::string& gdkScale);

}  // namespace platform::sdl
