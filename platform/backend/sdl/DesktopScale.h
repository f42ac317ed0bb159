#pragma once
// How many screen pixels one pixel of the game's 96-dpi world takes: the desktop's own
// scale setting when it states one, else the resolution the X resources give fonts
// (Xft.dpi), in whole steps of 96 dpi. What these read comes from outside the program, so
// anything unreadable or out of range counts as not set.

#include <optional>
#include <string_view>

namespace platform::sdl {

struct DesktopScaleSources {
  std::string_view gdkScale;               // the GDK_SCALE variable; empty when unset
  std::optional<int> windowScalingFactor;  // XSETTINGS Gdk/WindowScalingFactor
  std::string_view resources;              // the RESOURCE_MANAGER text of the root window
};

// 1 to kMaxWindowScale.
int ChooseWindowScale(const DesktopScaleSources& sources);

// The Xft.dpi value of an X resource text, when there is a sane one (1 to 9600).
std::optional<double> XftDpi(std::string_view resources);

}  // namespace platform::sdl
