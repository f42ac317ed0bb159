// The present after a jump: the whole 460 x 398 client area was repainted and three cells of
// a column changed; the SDL backend copies what changed into the window system's surface and
// sends only that (CopyChangedBands), against a copy of the whole window, what a present
// without the finder copies and sends. `cold` clears the caches of both copies first (by
// touching a buffer larger than the caches), as a frame after a pause of the player finds
// them. The counter: the pixels sent to the window system.
//   build/bench/bench_ChangedBandsBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/backend/sdl/ChangedBands.h"

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 398;
constexpr int kSurfaceStride = 464;  // an X server's shared image may round its rows up

struct Frames {
  explicit Frames(bool cold)
      : window(static_cast<std::size_t>(kWidth) * kHeight, 0x00D4D0C8),
        shown(static_cast<std::size_t>(kSurfaceStride) * kHeight, 0x00D4D0C8),
        flush(cold ? 64u << 20 >> 2 : 0) {}

  // A coin moves up two cells: three 63 x 65 cells change.
  void PaintJump() {
    const std::uint32_t ink = (++frame & 1) ? 0x00A2A2A2 : 0x00000000;
    for (int y = 10; y < 10 + 3 * 65; ++y)
      for (int x = 160; x < 160 + 63; ++x) window[static_cast<std::size_t>(y) * kWidth + x] = ink;
    for (std::size_t i = 0; i < flush.size(); i += 16) flush[i] += 1;
  }

  std::vector<std::uint32_t> window;
  std::vector<std::uint32_t> shown;
  std::vector<std::uint32_t> flush;
  int frame = 0;
};

void BM_JumpPresent(benchmark::State& state) {
  Frames frames(state.range(0) != 0);
  long long sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frames.PaintJump();
    state.ResumeTiming();
    const auto rects = platform::sdl::CopyChangedBands(frames.window.data(), kWidth, frames.shown.data(),
                                                       kSurfaceStride, RECT{0, 0, kWidth, kHeight});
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
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(frames.shown.data() + static_cast<std::size_t>(y) * kSurfaceStride,
                  frames.window.data() + static_cast<std::size_t>(y) * kWidth, kWidth * sizeof(std::uint32_t));
    }
    benchmark::DoNotOptimize(frames.shown.data());
  }
  state.counters["pixels sent"] = kWidth * kHeight;
}
BENCHMARK(BM_WholeWindowPresent)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
