#include "platform/backend/sdl/X11Session.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace platform::sdl {
namespace {

// Xlib's own headers are kept away from the window layer's (their macros clash), so the
// session is ended through a hook.
std::atomic<bool> g_bLost{false};
EndSessionHook g_endSession = nullptr;

bool EndSession() { return g_endSession != nullptr && g_endSession(); }

bool IsAboutAGoneWindow(const XErrorEvent& error) {
  switch (error.error_code) {
    case BadWindow:
    case BadDrawable:
      return true;
    case BadMatch:
      // Focus asked for a window the manager has just unmapped.
      return error.request_code == X_SetInputFocus;
    default:
      return false;
  }
}

// Runs inside Xlib, which may not be called back from here; ending the session touches only
// atomics, and the loop looks at them when the current call returns.
int OnXError(Display*, XErrorEvent* error) {
  if (error == nullptr || IsAboutAGoneWindow(*error)) return 0;
  EndSession();
  return 0;
}

int OnXConnectionBroken(Display*) {
  g_bLost.store(true, std::memory_order_release);
  // Before any loop has run there is nothing to keep: end as Xlib would, minus the report.
  if (!EndSession()) _exit(1);
  return 0;
}

// Called by Xlib after the handler above; returning makes the broken call (and every later
// one) come back with nothing instead of ending the process.
void OnXConnectionExit(Display*, void*) {}

}  // namespace

void WatchX11Errors(EndSessionHook endSession) {
  g_endSession = endSession;
  XSetErrorHandler(&OnXError);
  XSetIOErrorHandler(&OnXConnectionBroken);
  // Writing to a server that has gone must be an error Xlib sees, not a signal that kills.
  struct sigaction previous {};
  if (sigaction(SIGPIPE, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
}

void WatchX11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
    return;
  XSetIOErrorExitHandler(info.info.x11.display, &OnXConnectionExit, nullptr);
}

bool X11ConnectionLost() { return g_bLost.load(std::memory_order_acquire); }

}  // namespace platform::sdl
