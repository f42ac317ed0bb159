// The present after a jump of stage 1: the whole client area of the main dialog (its size and
// cells from the template, as the game lays them out) was repainted and three cells of a
// column changed; the SDL backend copies what changed into the window system's surface and
// sends only that (CopyChangedBands), against a copy of the whole window, what a present
// without the finder copies and sends. `cold` clears the caches of both copies first (by
// touching a buffer larger than the caches), as a frame after a pause of the player finds
// them. The counter: the pixels sent to the window system.
//   build/bench/bench_ChangedBandsBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "platform/backend/sdl/ChangedBands.h"

namespace {

struct Frames {
  explicit Frames(bool cold)
      : width(layout.client.cx),
        height(layout.client.cy),
        window(static_cast<std::size_t>(width) * height, 0x00D4D0C8),
        shown(static_cast<std::size_t>(width) * height, 0x00D4D0C8),
        flush(cold ? 64u << 20 >> 2 : 0) {
    CPieceBoard board;
    ApplyMainDialogLayout(board, layout);
    const RECT top = board.GetCellRect(2, 0);
    const RECT bottom = board.GetCellRect(2, 2);
    jump = RECT{top.left, top.top, bottom.right, bottom.bottom};
  }

  // The piece in cell (2, 2) jumps over (2, 1) into (2, 0): the three cells change.
  void PaintJump() {
    const std::uint32_t ink = (++frame & 1) ? 0x00A2A2A2 : 0x00000000;
    for (int y = jump.top; y < jump.bottom; ++y)
      for (int x = jump.left; x < jump.right; ++x) window[static_cast<std::size_t>(y) * width + x] = ink;
    for (std::size_t i = 0; i < flush.size(); i += 16) flush[i] += 1;
  }

  const MainDialogLayout layout = ReadMainDialogLayout();
  const int width;
  const int height;
  std::vector<std::uint32_t> window;
  // The window system's surface: SDL's rows of 32-bit pixels are exactly the window's width.
  std::vector<std::uint32_t> shown;
  std::vector<std::uint32_t> flush;
  RECT jump{};
  int frame = 0;
};

void BM_JumpPresent(benchmark::State& state) {
  Frames frames(state.range(0) != 0);
  long long sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frames.PaintJump();
    state.ResumeTiming();
    const auto rects = platform::sdl::CopyChangedBands(frames.window.data(), frames.width, frames.shown.data(),
                                                       frames.width, RECT{0, 0, frames.width, frames.height});
    for (const RECT& r : rects) sent += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    benchmark::DoNotOptimize(frames.shown.data());
  }
  state.counters["pixels sent"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_JumpPresent)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WholeWindowPresent(benchmark::State& state) {
  Frames frames(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    frames.PaintJump();
    state.ResumeTiming();
    for (int y = 0; y < frames.height; ++y) {
      std::memcpy(frames.shown.data() + static_cast<std::size_t>(y) * frames.width,
                  frames.window.data() + static_cast<std::size_t>(y) * frames.width,
                  static_cast<std::size_t>(frames.width) * sizeof(std::uint32_t));
    }
    benchmark::DoNotOptimize(frames.shown.data());
  }
  state.counters["pixels sent"] = static_cast<double>(frames.width) * frames.height;
}
BENCHMARK(BM_WholeWindowPresent)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
