#pragma once
// One top-level window of the SDL backend (SdlBackend.h): the window's pixels in a buffer of
// its own, presented into SDL's window surface by what changed; its title, icons, show and
// map, position and pointer.

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/Backend.h"

namespace platform::sdl {

class CSdlBackend;

class CSdlWindow : public IBackendWindow {
 public:
  // `scale`: window-system pixels per surface pixel. The window tells `backend` when it goes.
  CSdlWindow(CSdlBackend& backend, SDL_Window* window, int width, int height, int scale);
  ~CSdlWindow() override;
  CSdlWindow(const CSdlWindow&) = delete;
  CSdlWindow& operator=(const CSdlWindow&) = delete;

  std::uint32_t Id() const override { return SDL_GetWindowID(m_pWindow); }
  SurfaceView Surface() override;
  void Present(const RECT& rect) override;
  void SetTitle(std::string_view utf8) override;
  void SetIcon(const IconPixels& icon) override;
  bool TakesIconImages() const override { return true; }
  void SetIconImages(const std::vector<IconPixels>& images) override;
  void Show(bool visible) override;
  void Raise() override { SDL_RaiseWindow(m_pWindow); }
  void Minimize() override { SDL_MinimizeWindow(m_pWindow); }
  void Restore() override;
  POINT GetPosition() const override;
  void SetPosition(POINT screen) override;
  POINT GetCursorScreenPos() const override;

  SDL_Window* Handle() const { return m_pWindow; }
  // The live window of an SDL window id, or null.
  static CSdlWindow* FromId(std::uint32_t windowId);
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
  CSdlBackend& m_backend;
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

}  // namespace platform::sdl
