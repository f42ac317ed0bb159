#pragma once
// SDL 2 before 2.30 takes the first seat of a Wayland compositor for granted: its video
// start-up writes through the seat's record without looking, so a compositor that offers
// no seat (no pointer, no keyboard: weston's headless back end, a kiosk without input
// devices) ends the process with a segmentation fault inside SDL_Init. These ask first.

#include <string>

namespace platform::sdl {

// Whether SDL's video start-up is going to use Wayland first, read from the environment as
// SDL 2 reads it: the driver asked for by name (the first of SDL_VIDEODRIVER), else X11
// where DISPLAY is set, else Wayland.
bool VideoGoesToWayland();

// Whether SDL's video start-up may reach a Wayland compositor at all: asked for by name,
// or WAYLAND_DISPLAY is set (SDL falls through to Wayland when X11 fails).
bool VideoMayReachWayland();

// Whether the SDL this process runs with cannot start on a compositor without a seat.
bool SdlNeedsWaylandSeat();

// True when the compositor SDL would connect to answers and offers no seat. A compositor
// that cannot be reached is no such case: SDL then gives up on Wayland by itself.
bool CompositorLacksSeat();

}  // namespace platform::sdl
