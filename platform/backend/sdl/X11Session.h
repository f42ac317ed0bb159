#pragma once
// The X connection under SDL, as far as the session's end is concerned. Xlib's own handling
// ends the process on the spot: a protocol error prints a report and exits, a broken
// connection (the server gone: a logout, a crash) exits too, and nothing is saved either way.
// Here, once SDL has connected:
//   - errors about a window that has gone already (a reparenting window manager destroys
//     its frame while requests about it are on their way) are expected and survived;
//   - any other error, and the connection breaking, end the session through the window
//     layer (CUiLoop::EndSession), so the dialogs close as by their close boxes and the
//     program saves on its own way out; the backend does no more X calls once the
//     connection is gone.

#include <SDL.h>

namespace platform::sdl {

// Ends the session without calling back into the window system (Xlib's callbacks may not);
// false when no loop has run yet, so there is nothing to keep.
using EndSessionHook = bool (*)();

// After SDL's video start-up, when its driver is X11.
void WatchX11Errors(EndSessionHook endSession);
// Each new window: its display learns to hand a broken connection back instead of exiting.
void WatchX11Connection(SDL_Window* window);
// TRUE once the connection broke: no more calls into SDL's video.
bool X11ConnectionLost();

}  // namespace platform::sdl
