/*
 * Answers, from the environment and a short connection of its own, whether SDL's video start-up
 * will meet a Wayland compositor and whether that compositor offers a seat. The two questions
 * about the environment share one reading of SDL_VIDEODRIVER, in which an empty value counts the
 * same as an unset one. The seat question connects, listens to the registry for one round trip and
 * closes everything before it returns, so no state is kept between calls.
 */
#include "platform/backend/sdl/WaylandSeat.h"

#include <SDL.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace platform::sdl {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The drivers asked for by name, as SDL_VIDEODRIVER lists them; empty when none.
std::string_view AskedDrivers() {
  const char* value = std::getenv("SDL_VIDEODRIVER");
  return value != nullptr ? std::string_view(value) : std::string_view();
}

bool SameDriver(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the process locale has no say in which names match.
    const auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct DisplayCloser {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryCloser {
  void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}
// libwayland aborts on an event whose listener entry is null, so this slot needs a function even
// though it does nothing.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

bool VideoGoesToWayland() {
  const std::string_view asked = AskedDrivers();
  // For "x11,wayland" the comma is at 3, the name tested is "x11" and the answer is false; a
  // single name has no comma, and substr up to npos takes it whole.
  if (!asked.empty()) return SameDriver(asked.substr(0, asked.find(',')), "wayland");
  return !IsSet("DISPLAY") && IsSet("WAYLAND_DISPLAY");
}

bool VideoMayReachWayland() {
  std::string_view asked = AskedDrivers();
  if (asked.empty()) return IsSet("WAYLAND_DISPLAY");
  while (!asked.empty()) {
    const std::size_t comma = asked.find(',');
    if (SameDriver(asked.substr(0, comma), "wayland")) return true;
    // Drops the name just tested with its comma: "x11,wayland" becomes "wayland" for the next
    // turn, and the last name leaves an empty view that ends the loop.
    asked = comma == std::string_view::npos ? std::string_view() : asked.substr(comma + 1);
  }
  return false;
}

bool SdlNeedsWaylandSeat() {
  SDL_version linked;
  SDL_GetVersion(&linked);
  // Compares the library loaded at run time, which may differ from the headers this was compiled
  // with.
  return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) < SDL_VERSIONNUM(2, 30, 0);
}

bool CompositorLacksSeat() {
  // A socket handed over in WAYLAND_SOCKET can be connected once only, and that once is SDL's.
  if (IsSet("WAYLAND_SOCKET")) return false;
  const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
  if (!display) return false;
  // Declared after the display so that it is destroyed first; the registry must not outlive its
  // connection.
  const std::unique_ptr<wl_registry, RegistryCloser> registry(wl_display_get_registry(display.get()));
  if (!registry) return false;
  bool seat = false;
  static const wl_registry_listener kListener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry.get(), &kListener, &seat);
  // A compositor announces its globals in answer to the registry request, before the
  // round trip ends.
  if (wl_display_roundtrip(display.get()) < 0) return false;
  return !seat;
}

}  // namespace platform::sdl
