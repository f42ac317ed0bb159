#pragma once
// What the SDL backend asks of an X desktop directly, where SDL has no call for it: window
// titles for tools that read the legacy title property, every size of the window icon, and
// the dialog window type. All of it does nothing when SDL is not on X11. (The desktop's
// settings are read on a connection of their own: DesktopSettingsReader.h.)

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/ui/Backend.h"

namespace platform::sdl {

// Before the window system starts: the user's character set (LC_CTYPE only; numbers and
// messages stay as they are), which Xlib needs to encode titles for the legacy property.
void AdoptUserCharacterSet();

// WM_NAME and WM_ICON_NAME in the encoding the standard asks for (Latin-1 where that holds
// the title, compound text otherwise); SDL writes the UTF-8 properties itself.
void SetLegacyTitle(SDL_Window* window, std::string_view utf8);
// _NET_WM_ICON with every image, so the window manager picks the size it shows.
void SetX11IconImages(SDL_Window* window, const std::vector<IconPixels>& images);
// A dialog window (before it is first shown): moved and closed by the manager, never
// minimised or maximised.
void MarkAsDialog(SDL_Window* window);

// Showing without waiting. SDL's own show waits inside Xlib until the window is mapped, and a
// window manager that drops the request (one that is still starting can) makes that wait
// last for ever, before the first frame and out of reach of any way to end the game. Here
// the request goes out and the caller watches for the map itself (SDL still reports it as
// shown when it comes), asking again while it does not.
// Asks for the window to be mapped (and raised); false when SDL is not on X11.
bool RequestMap(SDL_Window* window);
// Whether a window manager has taken the window in (it set WM_STATE on it): whether and when
// the window shows is then the manager's choice, and asking again would only pester it.
bool IsManaged(SDL_Window* window);
// Takes back a request not answered yet, so a manager that comes to it later leaves the
// window alone (the withdrawal a window manager expects of a hidden window).
void Withdraw(SDL_Window* window);
// Right after the map: where no window manager runs, nobody else hands the window the
// keyboard.
void TakeFocusWithoutManager(SDL_Window* window);

}  // namespace platform::sdl
