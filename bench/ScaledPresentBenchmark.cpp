// The present of a window shown at a whole multiple of its size: the whole 460 x 398 client
// surface replicated into n x n blocks, as after an expose, and one board cell's worth, as
// after a jump. This runs inside a paint, so it must stay far below a frame.
//   build/bench/bench_ScaledPresentBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ui/PixelScale.h"

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 398;

void Present(benchmark::State& state, RECT rect) {
  const int scale = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  const platform::Surface source{pixels.data(), kWidth, kHeight, kWidth};
  std::vector<std::uint32_t> target(pixels.size() * static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::PresentScaled(source, rect, scale, target.data(), static_cast<std::ptrdiff_t>(kWidth) * scale));
    benchmark::ClobberMemory();
  }
  const long long area = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
  state.SetBytesProcessed(state.iterations() * area * scale * scale * 4);
}

void BM_ScaledPresentWhole(benchmark::State& state) { Present(state, RECT{0, 0, kWidth, kHeight}); }
void BM_ScaledPresentCell(benchmark::State& state) { Present(state, RECT{100, 100, 170, 164}); }

BENCHMARK(BM_ScaledPresentWhole)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_ScaledPresentCell)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
