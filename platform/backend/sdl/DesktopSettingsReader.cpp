#include "platform/backend/sdl/DesktopSettingsReader.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/DesktopScale.h"
#include "platform/backend/sdl/XSettings.h"

namespace platform::sdl {
namespace {

struct CConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
struct CReplyFree {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, CReplyFree>;

// Far beyond any real settings list or resource text, in 4-byte units.
constexpr std::uint32_t kMaxLongs = 4u << 20;

// The value of a property of type `type` and format 8, whole; empty when there is none.
std::string PropertyText(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
  std::free(error);
  if (reply == nullptr || reply->type != type || reply->format != 8 || reply->bytes_after != 0) return std::string();
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, &error));
  std::free(error);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(const xcb_setup_t* setup, int screen) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
  return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

DesktopSettings ReadX11DesktopSettings(xcb_connection_t* c, int screen, const std::string& gdkScale) {
  DesktopSettings settings;
  // Every question that needs no earlier answer goes out at once: one round trip for all.
  // The resources come from the first screen's root window, where Xlib reads them.
  const std::string selection = "_XSETTINGS_S" + std::to_string(screen);
  const std::string settingsName = "_XSETTINGS_SETTINGS";
  const auto selectionCookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(selection.size()), selection.c_str());
  const auto settingsCookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(settingsName.size()), settingsName.c_str());
  const auto resourcesCookie =
      xcb_get_property(c, 0, RootOf(xcb_get_setup(c), 0), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kMaxLongs);
  const xcb_atom_t selectionAtom = AtomOf(c, selectionCookie);
  const xcb_atom_t settingsAtom = AtomOf(c, settingsCookie);
  const std::string resources = PropertyText(c, resourcesCookie, XCB_ATOM_STRING);

  // The daemon's window may go between the two questions: the property then comes back as
  // an error, which is what a desktop without a daemon answers too.
  std::string blob;
  xcb_generic_error_t* error = nullptr;
  const Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selectionAtom), &error));
  std::free(error);
  if (owner != nullptr && owner->owner != XCB_WINDOW_NONE && settingsAtom != XCB_ATOM_NONE) {
    blob =
        PropertyText(c, xcb_get_property(c, 0, owner->owner, settingsAtom, settingsAtom, 0, kMaxLongs), settingsAtom);
  }

  XSettingsValues values;
  if (!blob.empty()) ParseXSettings(reinterpret_cast<const std::uint8_t*>(blob.data()), blob.size(), values);
  settings.scale = ChooseWindowScale(DesktopScaleSources{gdkScale, values.windowScalingFactor, resources});
  if (values.doubleClickTime && *values.doubleClickTime >= 1 && *values.doubleClickTime <= 5000) {
    settings.doubleClick.timeMs = static_cast<UINT>(*values.doubleClickTime);
  }
  // The desktop's distance is how far a second press may be from the first, in screen
  // pixels; the square is twice that wide, in game pixels.
  if (values.doubleClickDistance && *values.doubleClickDistance >= 1 && *values.doubleClickDistance <= 64) {
    const int side = std::max(2, 2 * *values.doubleClickDistance / settings.scale);
    settings.doubleClick.square = SIZE{side, side};
  }
  return settings;
}

DesktopSettings ReadDesktopSettings(const std::string& gdkScale) {
  int screen = 0;
  const std::unique_ptr<xcb_connection_t, CConnectionCloser> connection(xcb_connect(nullptr, &screen));
  if (xcb_connection_has_error(connection.get()) != 0) return DesktopSettings{};
  return ReadX11DesktopSettings(connection.get(), screen, gdkScale);
}

}  // namespace platform::sdl
