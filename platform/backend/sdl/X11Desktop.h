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

}  // namespace platform::sdl
