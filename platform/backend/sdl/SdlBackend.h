#pragma once
// The SDL2 backend: one SDL window per top-level window, drawn in software (the window
// surface, no renderer, so start-up stays fast and light), events waited for with a time-out
// up to the next timer, other threads waking the wait with a user event.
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

#include "platform/ui/Backend.h"

namespace platform::sdl {

class CSdlWindow : public IBackendWindow {
 public:
  // `scale`: window-system pixels per surface pixel.
  CSdlWindow(SDL_Window* window, int width, int height, int scale);
  ~CSdlWindow() override;
  CSdlWindow(const CSdlWindow&) = delete;
  CSdlWindow& operator=(const CSdlWindow&) = delete;

  std::uint32_t Id() const override { return SDL_GetWindowID(m_pWindow); }
  SurfaceView Surface() override;
  void Present(const RECT& rect) override;
  void SetTitle(std::string_view utf8) override;
  void SetIcon(const IconPixels& icon) override;
  void SetIconImages(const std::vector<IconPixels>& images) override;
  void Show(bool visible) override;
  void Raise() override { SDL_RaiseWindow(m_pWindow); }
  void Minimize() override { SDL_MinimizeWindow(m_pWindow); }
  void Restore() override;
  POINT GetPosition() const override;
  void SetPosition(POINT screen) override;
  POINT GetCursorScreenPos() const override;

  SDL_Window* Handle() const { return m_pWindow; }
  // The window system may have dropped what the window showed: the next Present sends all
  // it is asked for, not only what changed.
  void ScreenLost() { m_bScreenLost = true; }
  // A show waits for no map (X11Desktop.h): until the window system says the window is
  // mapped, the request goes out again now and then. The milliseconds until the next ask,
  // or -1 when the window waits for none.
  int AskAgainForMapIfDue(Uint32 now);
  // The window system says the window is on the screen.
  void Mapped();

 private:
  SDL_Window* m_pWindow;
  int m_nWidth;
  int m_nHeight;
  int m_nScale;
  // The window layer paints here; Present copies to the window system's surface, whatever
  // its pixel format.
  std::vector<std::uint32_t> m_pixels;
  // The window system's surface holds what was last sent, so it tells what changed since;
  // a new surface, or a screen that lost the window's pixels, is sent whole.
  SDL_Surface* m_pSentSurface = nullptr;
  bool m_bScreenLost = true;
  // Asked to show and not mapped yet: when to ask again, and how long the wait after that.
  bool m_bMapPending = false;
  Uint32 m_nNextMapAsk = 0;
  Uint32 m_nMapAskInterval = 0;
};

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
  static CSdlWindow* WindowOf(std::uint32_t windowId);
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
