#include "platform/backend/sdl/SdlBackend.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend/sdl/DesktopSettingsReader.h"
#include "platform/backend/sdl/WaylandSeat.h"
#include "platform/backend/sdl/X11Desktop.h"
#include "platform/backend/sdl/X11Session.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PixelScale.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/UiLoop.h"

namespace platform {

namespace {

// Two pieces of the window system's start-up cost more than everything else SDL does and
// serve only typing text, which this game never asks for (it reads keys, not characters):
// the X input method parses the locale's whole Compose table (about half of SDL's video
// start-up), and the desktop-bus input-method support, when it finds no session bus,
// forks a helper to start one. An empty Compose table, and where no bus is there to be
// found a bus address that refuses at once, skip both; a setting the user made stays.
// The Compose table stays on Wayland: there xkbcommon reads it, and takes an empty one
// for an error that it prints on every start.
// This runs during static initialisation, the one moment no other thread can be reading
// the environment.
bool SessionBusSocketExists() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  const std::string path = std::string(runtime) + "/bus";
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

struct CTextInputOptOut {
  CTextInputOptOut() {
    if (!sdl::VideoGoesToWayland()) setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (!SessionBusSocketExists()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
};
const CTextInputOptOut g_textInputOptOut;

// Only the window systems the desktop names: when they cannot be reached SDL would go on
// to a driver that shows nothing, and the game would run where nobody can see it. A driver
// the user names in SDL_VIDEODRIVER is used as asked, the off-screen one too.
std::string WindowSystemDrivers(const char* x11, const char* wayland) {
  std::string drivers;
  if (x11 != nullptr && *x11 != '\0') drivers = "x11";
  if (wayland != nullptr && *wayland != '\0') drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

bool EndSessionForWindowSystem() { return CUiLoop::Instance().EndSession(kEndedByWindowSystem, false); }

sdl::CSdlBackend& Instance() {
  static sdl::CSdlBackend* backend = new sdl::CSdlBackend;  // outlives every window
  return *backend;
}
}  // namespace

IBackend& TheBackend() { return Instance(); }

namespace sdl {

bool CSdlBackend::Open(std::string& error) {
  if (m_bOpen) return true;
  // A game in a dialog must not keep the screen saver away, and the first click on a window
  // that is not active yet is a real click.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL grabs the pointer itself at every press and lets go at every release, so a drag that
  // leaves the window is still reported; on X11 that is a round trip to the server or two
  // each time, all done before SDL hands over the press, and on a busy desktop they cost
  // more than the whole repaint of a jump. The server's own grab of a pressed button already
  // sends the window everything until the release; SDL only stops naming the window once
  // the pointer is out, and Translate names it again (the window of the press).
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The platform hears the requests to end itself, and ends the dialogs by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a window system to talk to, SDL would try the console's graphics device or a
  // driver that draws nowhere; the game wants a real desktop window or nothing.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  const bool chosen = driver != nullptr && *driver != '\0';
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!chosen && (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    error = "no display (DISPLAY is not set)";
    return false;
  }
  std::string drivers = WindowSystemDrivers(x11, wayland);
  if (sdl::VideoMayReachWayland() && sdl::SdlNeedsWaylandSeat() && sdl::CompositorLacksSeat()) {
    // Where X11 comes first, SDL must not fall through to Wayland when X11 fails.
    if (!chosen && x11 != nullptr && *x11 != '\0') {
      drivers = "x11";
    } else {
      SDL_version linked;
      SDL_GetVersion(&linked);
      error = "the Wayland compositor offers no seat (no pointer, no keyboard), and SDL " +
              std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." + std::to_string(linked.patch) +
              " cannot start without one";
      return false;
    }
  }
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  AdoptUserCharacterSet();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    if (!chosen && x11 != nullptr && *x11 != '\0')
      error = std::string("cannot connect to the X server at DISPLAY=") + x11;
    if (error.empty()) error = "no video device";
    return false;
  }
  // The window surface is copied to straight where the window system takes a plain pixel
  // buffer (X11); SDL's Wayland driver has no such buffer and offers the window surface
  // only through a renderer of its own, without which the window never shows.
  const char* current = SDL_GetCurrentVideoDriver();
  m_bWayland = current != nullptr && std::strcmp(current, "wayland") == 0;
  const bool onX11 = current != nullptr && std::strcmp(current, "x11") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, m_bWayland ? "1" : "0");
  if (onX11) WatchX11Errors(&EndSessionForWindowSystem);
  m_nWakeEvent = SDL_RegisterEvents(1);
  SDL_StopTextInput();
  // Wayland has neither setting.
  if (onX11) {
    const char* gdkScale = SDL_getenv("GDK_SCALE");
    const DesktopSettings desktop = ReadDesktopSettings(gdkScale != nullptr ? gdkScale : "");
    m_nScale = desktop.scale;
    m_doubleClick = desktop.doubleClick;
  }
  m_bOpen = true;
  return true;
}

std::unique_ptr<IBackendWindow> CSdlBackend::CreateWindow(const WindowDesc& desc) {
  if (X11ConnectionLost()) return nullptr;
  const int width = std::max(desc.width, 1);
  const int height = std::max(desc.height, 1);
  // Made where it goes: a move afterwards waits on the window system to see it done.
  const int x = desc.placed ? static_cast<int>(desc.position.x) * m_nScale : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  const int y = desc.placed ? static_cast<int>(desc.position.y) * m_nScale : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  SDL_Window* window =
      SDL_CreateWindow(desc.titleUtf8.c_str(), x, y, width * m_nScale, height * m_nScale, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return nullptr;
  WatchX11Connection(window);
  SetLegacyTitle(window, desc.titleUtf8);
  if (auto* owner = dynamic_cast<CSdlWindow*>(desc.owner); owner != nullptr) {
    SDL_SetWindowModalFor(window, owner->Handle());
    MarkAsDialog(window);
  }
  m_windows.push_back(SDL_GetWindowID(window));
  return std::make_unique<CSdlWindow>(*this, window, width, height, m_nScale);
}

void CSdlBackend::Forget(std::uint32_t windowId) {
  m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), windowId), m_windows.end());
}

SIZE CSdlBackend::ScreenSize() const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return SIZE{1024, 768};
  return SIZE{mode.w / m_nScale, mode.h / m_nScale};
}

void CSdlBackend::Wake() {
  // SDL wakes a waiting loop through the X server: with the server gone that would only break
  // one more connection, on whichever thread asked, and the loop no longer waits anyway.
  if (!m_bOpen || X11ConnectionLost()) return;
  SDL_Event event;
  SDL_zero(event);
  event.type = m_nWakeEvent;
  SDL_PushEvent(&event);
}

namespace {

UINT VirtualKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_F4:
      return VK_F4;
    default:
      if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
      if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
      return 0;
  }
}

}  // namespace

bool CSdlBackend::Translate(const SDL_Event& in, BackendEvent& out) {
  out = BackendEvent{};
  out.time = in.common.timestamp;
  if (in.type == m_nWakeEvent) {
    out.kind = BackendEvent::Kind::Wake;
    return true;
  }
  switch (in.type) {
    case SDL_MOUSEMOTION:
      out.kind = BackendEvent::Kind::MouseMove;
      out.window = in.motion.windowID;
      out.x = ToSurfacePixels(in.motion.x, m_nScale);
      out.y = ToSurfacePixels(in.motion.y, m_nScale);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (in.button.button != SDL_BUTTON_LEFT && in.button.button != SDL_BUTTON_RIGHT) return false;
      out.kind = in.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::Kind::ButtonDown : BackendEvent::Kind::ButtonUp;
      out.window = in.button.windowID;
      out.x = ToSurfacePixels(in.button.x, m_nScale);
      out.y = ToSurfacePixels(in.button.y, m_nScale);
      if (in.type == SDL_MOUSEBUTTONDOWN && in.button.windowID != 0) m_nPressWindow = in.button.windowID;
      if (in.type == SDL_MOUSEBUTTONUP && out.window == 0) {
        // Released outside every window: SDL has let go of the window the pointer left, and
        // of where it went. The window of the press takes it, as the server's grab meant,
        // where the pointer is now.
        SDL_Window* pressed = SDL_GetWindowFromID(m_nPressWindow);
        if (pressed == nullptr) return false;
        int screenX = 0;
        int screenY = 0;
        int windowX = 0;
        int windowY = 0;
        SDL_GetGlobalMouseState(&screenX, &screenY);
        SDL_GetWindowPosition(pressed, &windowX, &windowY);
        out.window = m_nPressWindow;
        out.x = ToSurfacePixels(screenX - windowX, m_nScale);
        out.y = ToSurfacePixels(screenY - windowY, m_nScale);
      }
      out.button = in.button.button == SDL_BUTTON_LEFT ? 1 : 3;
      return true;
    case SDL_KEYDOWN:
      out.kind = BackendEvent::Kind::KeyDown;
      out.window = in.key.windowID;
      out.key = VirtualKey(in.key.keysym.sym);
      out.alt = (in.key.keysym.mod & KMOD_ALT) != 0;
      return out.key != 0;
    case SDL_QUIT:
      // Ctrl+C or the session ending: close the newest window, as its close box would.
      if (m_windows.empty()) return false;
      out.kind = BackendEvent::Kind::Close;
      out.window = m_windows.back();
      return true;
    case SDL_WINDOWEVENT:
      out.window = in.window.windowID;
      switch (in.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.kind = BackendEvent::Kind::Close;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.kind = BackendEvent::Kind::Minimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          out.kind = BackendEvent::Kind::Restored;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = BackendEvent::Kind::Exposed;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // On Wayland the window frame (libdecor's, beside the window's own surface) takes
          // its new look only with the window's next frame: without one, a window that
          // nothing repaints showed no frame at all until the pointer changed something.
          if (!m_bWayland) return false;
          out.kind = BackendEvent::Kind::Exposed;
          return true;
        case SDL_WINDOWEVENT_MOVED:
          out.kind = BackendEvent::Kind::Moved;
          out.x = ToSurfacePixels(in.window.data1, m_nScale);
          out.y = ToSurfacePixels(in.window.data2, m_nScale);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

namespace {
constexpr int kLongestWaitMs = 1000;
}  // namespace

int CSdlBackend::AskAgainForMaps() {
  const Uint32 now = SDL_GetTicks();
  int next = -1;
  for (const std::uint32_t id : m_windows) {
    CSdlWindow* ours = CSdlWindow::FromId(id);
    const int wait = ours != nullptr ? ours->AskAgainForMapIfDue(now) : -1;
    if (wait >= 0 && (next < 0 || wait < next)) next = wait;
  }
  return next;
}

bool CSdlBackend::WaitEvent(BackendEvent& event, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  // Without a limit, in slices: an X error callback may have ended the session meanwhile
  // without a way to wake this wait, and the loop must get to look.
  const int limit = timeoutMs < 0 ? kLongestWaitMs : timeoutMs;
  for (;;) {
    if (X11ConnectionLost()) {
      // Nothing comes any more; the loop is ending the dialogs, and must not spin meanwhile.
      if (timeoutMs != 0) SDL_Delay(static_cast<Uint32>(limit > 20 ? 20 : limit));
      return false;
    }
    // A window whose map has not come asks again in time, whatever the loop waits for.
    const int untilAsk = AskAgainForMaps();
    SDL_Event raw;
    int got = 0;
    if (timeoutMs == 0) {
      got = SDL_PollEvent(&raw);
      if (got == 0) return false;
    } else {
      const int left = limit - static_cast<int>(SDL_GetTicks() - start);
      if (left <= 0) return false;
      got = SDL_WaitEventTimeout(&raw, untilAsk >= 0 ? std::clamp(untilAsk, 1, left) : left);
      // Nothing yet: an ask may be due, or the time is up (the next round says which).
      if (got == 0) continue;
    }
    if (raw.type == SDL_WINDOWEVENT &&
        (raw.window.event == SDL_WINDOWEVENT_SHOWN || raw.window.event == SDL_WINDOWEVENT_EXPOSED)) {
      if (CSdlWindow* ours = CSdlWindow::FromId(raw.window.windowID)) ours->Mapped();
    }
    // Events the window layer has no use for are skipped without ending the wait early.
    if (Translate(raw, event)) {
      if (event.kind == BackendEvent::Kind::Exposed || event.kind == BackendEvent::Kind::Restored) {
        if (CSdlWindow* ours = CSdlWindow::FromId(event.window)) ours->ScreenLost();
      }
      return true;
    }
  }
}

}  // namespace sdl
}  // namespace platform
