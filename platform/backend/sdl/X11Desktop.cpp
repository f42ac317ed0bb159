#include "platform/backend/sdl/X11Desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backend/sdl/X11Session.h"
#include "platform/ui/DesktopScale.h"
#include "platform/ui/PixelScale.h"
#include "platform/ui/XSettings.h"

namespace platform::sdl {
namespace {

struct XWindow {
  Display* display = nullptr;
  Window window = 0;
  explicit operator bool() const { return display != nullptr && window != 0; }
};

XWindow X11WindowOf(SDL_Window* window) {
  if (X11ConnectionLost()) return XWindow{};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return XWindow{};
  return XWindow{info.info.x11.display, info.info.x11.window};
}

struct CDisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct CXFree {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};

// An error on this private connection (the daemon's window gone, say) only means that
// there are no settings to read; it must not end the game.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The _XSETTINGS_SETTINGS blob of the screen's settings daemon; empty when there is none.
std::string ReadXSettingsBlob(Display* display) {
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  const Atom selectionAtom = XInternAtom(display, selection.c_str(), False);
  const Atom settingsAtom = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  XGrabServer(display);  // the owner cannot go between the two requests
  const Window owner = XGetSelectionOwner(display, selectionAtom);
  std::string blob;
  if (owner != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    constexpr long kMaxLongs = 256 * 1024;  // 1 MiB: far beyond any real settings list
    if (XGetWindowProperty(display, owner, settingsAtom, 0, kMaxLongs, False, settingsAtom, &type, &format, &count,
                           &after, &raw) == Success) {
      const std::unique_ptr<unsigned char, CXFree> data(raw);
      if (data != nullptr && type == settingsAtom && format == 8 && after == 0) {
        blob.assign(reinterpret_cast<const char*>(data.get()), count);
      }
    }
  }
  XUngrabServer(display);
  XSync(display, False);
  return blob;
}

}  // namespace

void AdoptUserCharacterSet() {
  if (std::setlocale(LC_CTYPE, "") == nullptr || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
}

DesktopSettings ReadDesktopSettings() {
  DesktopSettings settings;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return settings;
  const std::unique_ptr<Display, CDisplayCloser> display(XOpenDisplay(nullptr));
  if (display == nullptr) return settings;
  const auto previous = XSetErrorHandler(IgnoreError);
  const std::string blob = ReadXSettingsBlob(display.get());
  XSetErrorHandler(previous);

  XSettingsValues values;
  if (!blob.empty()) ParseXSettings(reinterpret_cast<const std::uint8_t*>(blob.data()), blob.size(), values);
  const char* gdkScale = std::getenv("GDK_SCALE");
  const char* resources = XResourceManagerString(display.get());
  settings.scale = ChooseWindowScale(DesktopScaleSources{
      gdkScale != nullptr ? gdkScale : "", values.windowScalingFactor, resources != nullptr ? resources : ""});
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

void SetLegacyTitle(SDL_Window* window, std::string_view utf8) {
  const XWindow x = X11WindowOf(window);
  if (!x) return;
  std::string text(utf8);
  char* list[] = {text.data()};
  XTextProperty property{};
  // A positive result means some characters had no encoding and were replaced: still the
  // best the legacy property can hold.
  if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &property) < Success) return;
  const std::unique_ptr<unsigned char, CXFree> value(property.value);
  XSetWMName(x.display, x.window, &property);
  XSetWMIconName(x.display, x.window, &property);
  XFlush(x.display);
}

void SetX11IconImages(SDL_Window* window, const std::vector<IconPixels>& images) {
  const XWindow x = X11WindowOf(window);
  if (!x) return;
  // Format 32 properties are arrays of long on the client side, whatever long's width.
  std::vector<unsigned long> data;
  for (const IconPixels& image : images) {
    if (image.argb == nullptr || image.width <= 0 || image.height <= 0) continue;
    data.push_back(static_cast<unsigned long>(image.width));
    data.push_back(static_cast<unsigned long>(image.height));
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    data.insert(data.end(), image.argb, image.argb + count);
  }
  if (data.empty()) return;
  const Atom icon = XInternAtom(x.display, "_NET_WM_ICON", False);
  XChangeProperty(x.display, x.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(x.display);
}

void MarkAsDialog(SDL_Window* window) {
  const XWindow x = X11WindowOf(window);
  if (!x) return;
  const Atom type = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialog = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  // The window type alone leaves some managers (openbox among them) drawing minimise and
  // maximise; the Motif hints say which functions a window has, and managers draw buttons
  // only for those: move and close, under a title with its window menu.
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kMove = 4, kClose = 32;
  constexpr unsigned long kBorder = 2, kTitle = 8, kMenu = 16;
  const unsigned long hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
  const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints),
                  5);
  XFlush(x.display);
}

}  // namespace platform::sdl
