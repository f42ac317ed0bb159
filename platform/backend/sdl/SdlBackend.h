#pragma once
// The SDL2 backend: one SDL window per top-level window (SdlWindow.h), drawn in software (the
// window surface, no renderer, so start-up stays fast and light), events waited for with a
// time-out up to the next timer, other threads waking the wait with a user event.
//
// Implements: the window's pixels (a buffer of its own), Present of the pixels a repaint
// changed into the window system's surface; the UTF-8 title, one icon, show (on X11 without
// waiting for the map, which a window manager may never make: X11Desktop.h), raise,
// minimise and restore (the same); a modal window kept above its owner; position and
// pointer on the screen; mouse, keys, Close, Minimized, Restored, Exposed and Moved events;
// Wake from any thread; the desktop's size as ScreenSize; X11 and Wayland (X11Session.h,
// WaylandSeat.h).
// Does not: judge double-clicks (the window layer does, by its own time and distance);
// have a window menu of its own (the window manager's belongs to it, so the window layer
// draws the dialog's as a popup) or send SystemCommand; take a separate small icon.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/ui/Backend.h"

namespace platform::sdl {

class CSdlBackend : public IBackend {
 public:
  bool Open(std::string& error) override;
  std::unique_ptr<IBackendWindow> CreateWindow(const WindowDesc& desc) override;
  bool WaitEvent(BackendEvent& event, int timeoutMs) override;
  void Wake() override;
  std::uint32_t Now() const override { return SDL_GetTicks(); }
  SIZE ScreenSize() const override;
  DoubleClickSettings DoubleClick() const override { return m_doubleClick; }
  // Window-system pixels per surface pixel, the same for every window.
  int Scale() const { return m_nScale; }

  void Forget(std::uint32_t windowId);

 private:
  bool Translate(const SDL_Event& in, BackendEvent& out);
  // Has every window whose map has not come ask again when due; the milliseconds until the
  // next ask, or -1.
  int AskAgainForMaps();

  bool m_bOpen = false;
  bool m_bWayland = false;  // SDL's video went to a Wayland compositor
  Uint32 m_nWakeEvent = static_cast<Uint32>(-1);
  std::vector<std::uint32_t> m_windows;  // live window ids, oldest first
  int m_nScale = 1;
  DoubleClickSettings m_doubleClick;
  std::uint32_t m_nPressWindow = 0;  // the window of the latest press
};

}  // namespace platform::sdl
