#pragma once
// The few desktop settings this game uses, read from the XSETTINGS blob a settings daemon
// publishes on its selection owner's window (_XSETTINGS_SETTINGS). The blob comes from
// another program, so every length is checked against what is there; a blob that does not
// hold together yields nothing at all rather than half of it.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::sdl {

struct XSettingsValues {
  std::optional<int> doubleClickTime;      // Net/DoubleClickTime, milliseconds
  std::optional<int> doubleClickDistance;  // Net/DoubleClickDistance, pixels
  std::optional<int> windowScalingFactor;  // Gdk/WindowScalingFactor

  bool operator==(const XSettingsValues&) const = default;
};

// False (and `values` left empty) for a blob that is not well formed.
bool ParseXSettings(const std::uint8_t* data, std::size_t size, XSettingsValues& values);

}  // namespace platform::sdl
