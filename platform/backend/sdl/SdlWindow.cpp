#include "platform/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend/sdl/ChangedBands.h"
#include "platform/backend/sdl/ScaledPresent.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/X11Desktop.h"
#include "platform/backend/sdl/X11Session.h"
#include "platform/ui/PixelScale.h"

namespace platform::sdl {
namespace {

// Where an SDL window keeps a pointer to the CSdlWindow around it.
constexpr char kWindowDataName[] = "ringleaper.window";

}  // namespace

CSdlWindow::CSdlWindow(CSdlBackend& backend, SDL_Window* window, int width, int height, int scale)
    : m_backend(backend),
      m_pWindow(window),
      m_nWidth(width),
      m_nHeight(height),
      m_nScale(scale),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
  SDL_SetWindowData(m_pWindow, kWindowDataName, this);
}

CSdlWindow::~CSdlWindow() {
  m_backend.Forget(Id());
  // With the window system gone there is nothing left to destroy.
  if (!X11ConnectionLost()) SDL_DestroyWindow(m_pWindow);
}

CSdlWindow* CSdlWindow::FromId(std::uint32_t windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window != nullptr ? static_cast<CSdlWindow*>(SDL_GetWindowData(window, kWindowDataName)) : nullptr;
}

SurfaceView CSdlWindow::Surface() { return SurfaceView{m_pixels.data(), m_nWidth, m_nHeight, m_nWidth}; }

void CSdlWindow::Present(const RECT& rect) {
  if (X11ConnectionLost()) return;
  // SDL makes the window system's surface at the first ask and anew after a new size.
  SDL_Surface* target = SDL_GetWindowSurface(m_pWindow);
  if (target == nullptr) return;
  if (m_nScale > 1) {
    PresentScaledToWindow(m_pWindow, target, Surface(), rect, m_nScale);
    return;
  }
  const int left = std::max<int>(rect.left, 0);
  const int top = std::max<int>(rect.top, 0);
  const int right = std::min({static_cast<int>(rect.right), m_nWidth, target->w});
  const int bottom = std::min({static_cast<int>(rect.bottom), m_nHeight, target->h});
  if (right <= left || bottom <= top) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const std::uint32_t* src =
      m_pixels.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(m_nWidth) + left;
  auto* dst = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(top) * target->pitch +
              static_cast<std::ptrdiff_t>(left) * target->format->BytesPerPixel;
  const int width = right - left;
  const int height = bottom - top;
  const Uint32 format = target->format->format;
  const bool sameLayout = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (sameLayout && !m_bScreenLost && target == m_pSentSurface && target->pitch % 4 == 0) {
    // The window system's surface holds what was sent last: a repaint that changed three
    // cells sends those three cells.
    const std::vector<RECT> changed =
        CopyChangedBands(m_pixels.data(), m_nWidth, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4,
                         RECT{left, top, right, bottom});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    std::vector<SDL_Rect> rects;
    for (const RECT& r : changed) rects.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(m_pWindow, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  if (sameLayout) {
    for (int y = 0; y < height; ++y) {
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * target->pitch, src + static_cast<std::ptrdiff_t>(y) * m_nWidth,
                  static_cast<std::size_t>(width) * 4);
    }
  } else {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, src, m_nWidth * 4, format, dst, target->pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  const SDL_Rect sent{left, top, width, height};
  SDL_UpdateWindowSurfaceRects(m_pWindow, &sent, 1);
  // Only a whole window sent makes the surface a faithful copy of the screen again.
  if (left == 0 && top == 0 && right == m_nWidth && bottom == m_nHeight) {
    m_pSentSurface = target;
    m_bScreenLost = false;
  }
}

void CSdlWindow::SetTitle(std::string_view utf8) {
  SDL_SetWindowTitle(m_pWindow, std::string(utf8).c_str());
  SetLegacyTitle(m_pWindow, utf8);
}

void CSdlWindow::SetIcon(const IconPixels& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(m_pWindow, surface);
  SDL_FreeSurface(surface);
}

void CSdlWindow::SetIconImages(const std::vector<IconPixels>& images) { SetX11IconImages(m_pWindow, images); }

namespace {
// A manager that is there answers a map request within milliseconds; one that is still
// starting may need a second or more before it takes a request in.
constexpr Uint32 kFirstMapAskAgainMs = 100;
constexpr Uint32 kLongestMapAskAgainMs = 1000;

bool TicksReached(Uint32 now, Uint32 when) { return static_cast<Sint32>(now - when) >= 0; }
}  // namespace

void CSdlWindow::Show(bool visible) {
  if (X11ConnectionLost()) return;
  const bool shown = (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN) != 0;
  if (visible) {
    if (shown || m_bMapPending) return;
    if (RequestMap(m_pWindow)) {
      m_bMapPending = true;
      m_nMapAskInterval = kFirstMapAskAgainMs;
      m_nNextMapAsk = SDL_GetTicks() + m_nMapAskInterval;
      return;
    }
    SDL_ShowWindow(m_pWindow);
  } else if (m_bMapPending && !shown) {
    m_bMapPending = false;
    Withdraw(m_pWindow);
  } else {
    m_bMapPending = false;
    SDL_HideWindow(m_pWindow);
  }
}

void CSdlWindow::Restore() {
  if (X11ConnectionLost()) return;
  // SDL's own restore maps a minimised window and then waits for the map, which a manager
  // that loses or ignores the request never makes. Asking is enough: a manager takes a map
  // request for a minimised window as asking it back, and the map reaches the loop like any
  // other event.
  if (RequestMap(m_pWindow)) return;
  SDL_RestoreWindow(m_pWindow);
}

int CSdlWindow::AskAgainForMapIfDue(Uint32 now) {
  if (!m_bMapPending || X11ConnectionLost()) return -1;
  if (TicksReached(now, m_nNextMapAsk)) {
    if (IsManaged(m_pWindow)) {
      m_bMapPending = false;
      return -1;
    }
    // A manager that has come up since sees this request, even where it lost the first.
    RequestMap(m_pWindow);
    m_nMapAskInterval = std::min(m_nMapAskInterval * 2, kLongestMapAskAgainMs);
    m_nNextMapAsk = now + m_nMapAskInterval;
  }
  return static_cast<int>(m_nNextMapAsk - now);
}

void CSdlWindow::Mapped() {
  if (!m_bMapPending) return;
  m_bMapPending = false;
  TakeFocusWithoutManager(m_pWindow);
}

POINT CSdlWindow::GetPosition() const {
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  return POINT{ToSurfacePixels(x, m_nScale), ToSurfacePixels(y, m_nScale)};
}

void CSdlWindow::SetPosition(POINT screen) {
  const int x = static_cast<int>(screen.x) * m_nScale;
  const int y = static_cast<int>(screen.y) * m_nScale;
  // SDL's X11 driver waits for every move to be seen done, several round trips, even for a
  // window already there (one made at its place).
  int nowX = 0;
  int nowY = 0;
  SDL_GetWindowPosition(m_pWindow, &nowX, &nowY);
  if (nowX == x && nowY == y) return;
  SDL_SetWindowPosition(m_pWindow, x, y);
}

POINT CSdlWindow::GetCursorScreenPos() const {
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return POINT{ToSurfacePixels(x, m_nScale), ToSurfacePixels(y, m_nScale)};
}

}  // namespace platform::sdl
