/*
 * Sends requests straight to the X server over SDL's own connection. Each function that takes a
 * window gets its display and id through X11WindowOf and does nothing when that comes back empty.
 * Xlib only queues requests, so the functions that change something end with a flush; otherwise
 * the change could sit in the buffer while the program waits. RequestMap, IsManaged and Withdraw
 * serve a show that does not block: ask, see whether a manager has taken the window, or take the
 * request back.
 */
#include "platform/backend/sdl/X11Desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <memory>
#include <string>

#include "platform/backend/sdl/X11Session.h"

namespace platform::sdl {
namespace {

struct XWindow {
  Display* display = nullptr;
  Window window = 0;
  explicit operator bool() const { return display != nullptr && window != 0; }
};

XWindow X11WindowOf(SDL_Window* window) {
  // Comes before any SDL call, because SDL's video may not be entered once the connection has
  // broken.
  if (X11ConnectionLost()) return XWindow{};
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout the caller expects, and fails the query when it is
  // not filled in.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return XWindow{};
  return XWindow{info.info.x11.display, info.info.x11.window};
}

struct CXFree {
  void operator()(void* data) const {
    if (data != nullptr) XFree(data);
  }
};

}  // namespace

void AdoptUserCharacterSet() {
  // A locale that is not installed, or one Xlib cannot work with, falls back to "C", so LC_CTYPE
  // always ends on something Xlib supports.
  if (std::setlocale(LC_CTYPE, "") == nullptr || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
}

void SetLegacyTitle(SDL_Window* window, std::string_view utf8) {
  const XWindow x = X11WindowOf(window);
  if (!x) return;
  // Xlib wants a writable, zero-terminated string, and a string_view promises neither.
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
    // Each image is its width, its height, then its pixels, with nothing between images: one of 16
    // x 16 adds 2 + 256 = 258 entries.
    data.push_back(static_cast<unsigned long>(image.width));
    data.push_back(static_cast<unsigned long>(image.height));
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    data.insert(data.end(), image.argb, image.argb + count);
  }
  // With no usable image the window keeps the icon property it already has.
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
  // An Atom is itself an unsigned long, the element a format 32 property takes, so its address
  // serves below as an array of one.
  const Atom dialog = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  // The window type alone leaves some managers (openbox among them) drawing minimise and
  // maximise; the Motif hints say which functions a window has, and managers draw buttons
  // only for those: move and close, under a title with its window menu.
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kMove = 4, kClose = 32;
  constexpr unsigned long kBorder = 2, kTitle = 8, kMenu = 16;
  // The order is flags, functions, decorations, input mode, status. The flags, 1 | 2 = 3, mark
  // only the next two fields as valid: functions 4 | 32 = 36 and decorations 2 | 8 | 16 = 26. The
  // two zeros are therefore ignored.
  const unsigned long hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
  const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints),
                  5);
  XFlush(x.display);
}

bool RequestMap(SDL_Window* window) {
  const XWindow x = X11WindowOf(window);
  if (!x) return false;
  // Returns without waiting for the server to report the map, so true means only that the request
  // was sent.
  XMapRaised(x.display, x.window);
  XFlush(x.display);
  return true;
}

namespace {

bool HasProperty(Display* display, Window window, const char* name) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return false;  // nobody ever named it, so nobody set it
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads at most one 32-bit unit, since only the property's existence matters. A property the
  // window lacks still gives Success, but with type None, so the result tests both.
  const int got = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &items,
                                     &after, &data);
  const std::unique_ptr<unsigned char, CXFree> value(data);
  return got == Success && type != None;
}

}  // namespace

bool IsManaged(SDL_Window* window) {
  const XWindow x = X11WindowOf(window);
  return x && HasProperty(x.display, x.window, "WM_STATE");
}

void Withdraw(SDL_Window* window) {
  const XWindow x = X11WindowOf(window);
  if (!x) return;
  // Besides unmapping, this sends the root window a synthetic UnmapNotify. A manager learns of the
  // withdrawal that way even if the window was never mapped, when a plain unmap would produce no
  // event.
  XWithdrawWindow(x.display, x.window, DefaultScreen(x.display));
  XFlush(x.display);
}

void TakeFocusWithoutManager(SDL_Window* window) {
  const XWindow x = X11WindowOf(window);
  // Managers that follow the EWMH standard keep this property on the root window; where it is
  // present, focus is left to them.
  if (!x || HasProperty(x.display, DefaultRootWindow(x.display), "_NET_SUPPORTING_WM_CHECK")) return;
  // The server answers BadMatch if the window is not viewable at that moment; the error handler in
  // X11Session.cpp tolerates exactly that case.
  XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
  XFlush(x.display);
}

}  // namespace platform::sdl
