// The floor the page's start is measured against: a module of the same toolchain and flags
// as the game (main on a worker, the page's thread drawing) that puts one frame of the
// game's size on a canvas with putImageData and marks it, as the game's page does.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

int main() {
  constexpr int kWidth = 395;  // the game's client area
  constexpr int kHeight = 368;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xFFD4D0C8u);
  MAIN_THREAD_EM_ASM(
      {
        const canvas = document.createElement('canvas');
        canvas.width = $1;
        canvas.height = $2;
        document.getElementById('screen').appendChild(canvas);
        const context = canvas.getContext('2d');
        const image = context.createImageData($1, $2);
        image.data.set(new Uint8Array(HEAPU8.buffer, $0, $1 * $2 * 4));
        context.putImageData(image, 0, 0);
        performance.mark('first-frame');
      },
      pixels.data(), kWidth, kHeight);
  return 0;
}
