// The present of a window shown at a whole multiple of its size: the whole client surface of
// the main dialog (its size and cells from the template, as the game lays them out)
// replicated into n x n blocks, as after an expose, and one board cell, as after a jump.
// This runs inside a paint, so it must stay far below a frame.
//   build/bench/bench_ScaledPresentBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "platform/ui/PixelScale.h"

namespace {

void Present(benchmark::State& state, bool wholeWindow) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  const int width = layout.client.cx;
  const int height = layout.client.cy;
  CPieceBoard board;
  ApplyMainDialogLayout(board, layout);
  const RECT rect = wholeWindow ? RECT{0, 0, width, height} : board.GetCellRect(2, 2);
  const int scale = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  const platform::Surface source{pixels.data(), width, height, width};
  std::vector<std::uint32_t> target(pixels.size() * static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        platform::PresentScaled(source, rect, scale, target.data(), static_cast<std::ptrdiff_t>(width) * scale));
    benchmark::ClobberMemory();
  }
  const long long area = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
  state.SetBytesProcessed(state.iterations() * area * scale * scale * 4);
}

void BM_ScaledPresentWhole(benchmark::State& state) { Present(state, true); }
void BM_ScaledPresentCell(benchmark::State& state) { Present(state, false); }

BENCHMARK(BM_ScaledPresentWhole)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(BM_ScaledPresentCell)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
