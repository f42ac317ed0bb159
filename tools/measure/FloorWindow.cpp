// The floor the game is measured against: the least a program can do to put a window of the
// game's size on the screen with the same SDL2 the game links, drawn in software on the
// window surface as the game draws, with the same opt-outs the game makes for itself (two
// for text input, and SDL's own pointer grab at every press). It fills the client area with
// the dialog face and a dark box where the game's title box is, and a double-click refills
// the whole window in the other colour, so the measuring tool can time start-up and input
// against it exactly as it times the game.
//
//   ringleaper-floor <width> <height>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kFace = 0xD4D0C8;
constexpr std::uint32_t kDark = 0x262626;

void Fill(SDL_Surface* surface, const SDL_Rect* rect, std::uint32_t rgb) {
  SDL_FillRect(surface, rect, SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  const int width = argc > 2 ? std::atoi(argv[1]) : 395;
  const int height = argc > 2 ? std::atoi(argv[2]) : 368;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* window =
      SDL_CreateWindow("Ringleaper floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  if (window == nullptr) return 2;
  bool dark = false;
  auto paint = [&] {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    Fill(surface, nullptr, dark ? kDark : kFace);
    // The game's title box: 15, 33, 190 x 48 dialog units at its base units.
    const SDL_Rect box{width * 15 / 263, height * 33 / 245, width * 190 / 263, height * 48 / 245};
    Fill(surface, &box, kDark);
    SDL_UpdateWindowSurface(window);
  };
  paint();
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) paint();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.clicks % 2 == 0) {
      dark = !dark;
      paint();
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
