// One full paint of each screen at the real layout, as the window's paint handler does it:
// the play screen with all 25 pieces and the completion message, and the title screen.
//   build/bench/bench_PaintBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "platform/gdi/DC.h"

namespace {

struct Window {
  explicit Window(const MainDialogLayout& layout)
      : pixels(static_cast<std::size_t>(layout.client.cx) * layout.client.cy, 0x00D4D0C8) {
    dc.AttachSurface(platform::Surface{pixels.data(), layout.client.cx, layout.client.cy, layout.client.cx},
                     RECT{0, 0, layout.client.cx, layout.client.cy}, POINT{0, 0});
  }
  std::vector<std::uint32_t> pixels;
  CDC dc;
};

void BM_PlayScreenPaint(benchmark::State& state) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  CPieceBoard board;
  ApplyMainDialogLayout(board, layout);
  for (int c = 0; c < board.GetSize(); ++c) {
    for (int r = 0; r < board.GetSize(); ++r) board.PlacePiece(c, r);
  }
  board.m_bPlaying = 1;
  Window window(layout);
  const CString message("\x8A\xAE\x90\xAC!!");  // 完成!!
  board.Paint(&window.dc, message);             // the first paint builds the buffers and warms the glyphs
  for (auto _ : state) {
    board.Paint(&window.dc, message);
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_PlayScreenPaint)->Unit(benchmark::kMicrosecond);

void BM_TitleScreenPaint(benchmark::State& state) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  CPieceBoard board;
  ApplyMainDialogLayout(board, layout);
  Window window(layout);
  board.Paint(&window.dc, CString());
  for (auto _ : state) {
    board.Paint(&window.dc, CString());
    benchmark::DoNotOptimize(window.pixels.data());
  }
}
BENCHMARK(BM_TitleScreenPaint)->Unit(benchmark::kMicrosecond);

// The yardstick of the paint figures: one copy of the whole client surface, the least a full
// repaint could cost.
void BM_SurfaceCopy(benchmark::State& state) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  const std::size_t pixels = static_cast<std::size_t>(layout.client.cx) * layout.client.cy;
  std::vector<std::uint32_t> from(pixels, 0x00D4D0C8), to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SurfaceCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
