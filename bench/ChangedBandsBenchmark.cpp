// The present after a jump: the whole 395 x 398 client area was repainted and three cells of
// a column changed; the window system's copy is brought up to date from it, as the SDL
// backend does on every frame. `cold` clears the caches of both copies first (by touching a
// buffer larger than the caches), as a frame after a pause of the player finds them.
//   build/bench/bench_ChangedBandsBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ui/ChangedBands.h"

namespace {

constexpr int kWidth = 395;
constexpr int kHeight = 398;
constexpr int kSurfaceStride = 460;  // an X server's shared image rounds its rows up

void BM_JumpPresent(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  std::vector<std::uint32_t> window(static_cast<std::size_t>(kWidth) * kHeight, 0x00D4D0C8);
  std::vector<std::uint32_t> shown(static_cast<std::size_t>(kSurfaceStride) * kHeight, 0x00D4D0C8);
  std::vector<std::uint32_t> flush(cold ? 64u << 20 >> 2 : 0);
  long long sent = 0;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A coin moves up two cells: three 63 x 65 cells change.
    const std::uint32_t ink = (++frame & 1) ? 0x00A2A2A2 : 0x00000000;
    for (int y = 10; y < 10 + 3 * 65; ++y)
      for (int x = 160; x < 160 + 63; ++x) window[static_cast<std::size_t>(y) * kWidth + x] = ink;
    for (std::size_t i = 0; i < flush.size(); i += 16) flush[i] += 1;
    state.ResumeTiming();
    const auto rects =
        platform::CopyChangedBands(window.data(), kWidth, shown.data(), kSurfaceStride, RECT{0, 0, kWidth, kHeight});
    for (const RECT& r : rects) sent += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["pixels sent"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_JumpPresent)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
