// The present of a jump on the real play screen (stage 1, the piece in cell 2,2 over 2,1 into
// 2,0, the board painted by the game's own code into a window of the dialog's size), two ways
// of finding what changed: against a second copy of the window, as a window with pixels of
// its own does (CopyChangedBands), and against the record of runs a window that paints on
// the window system's image keeps (CShownPixels: find, then take the changes in). `cold`
// clears the caches before the frame is painted (copied in), as after a pause of the player:
// the paint brings the window's pixels into the caches, what they are compared with stays
// out. The counters: the pixels sent, and the most bytes each way kept beside the window's
// pixels.
//   build/bench/bench_ShownPixelsBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ChangedBands.h"
#include "platform/ui/ShownPixels.h"

namespace {

struct JumpFrames {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> before;
  std::vector<std::uint32_t> after;
};

std::vector<std::uint32_t> PaintBoard(const MainDialogLayout& layout, bool jumped) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.client.cx) * layout.client.cy, 0x00D4D0C8);
  CDC window;
  window.AttachSurface(platform::Surface{pixels.data(), layout.client.cx, layout.client.cy, layout.client.cx},
                       RECT{0, 0, layout.client.cx, layout.client.cy}, POINT{0, 0});
  CPieceBoard board;
  ApplyMainDialogLayout(board, layout);
  board.PlacePiece(1, 0);
  if (jumped) {
    board.PlacePiece(2, 0);
  } else {
    board.PlacePiece(2, 1);
    board.PlacePiece(2, 2);
  }
  board.m_bPlaying = 1;
  board.Paint(&window, CString());
  return pixels;
}

const JumpFrames& Frames() {
  static const JumpFrames frames = [] {
    const MainDialogLayout layout = ReadMainDialogLayout();
    return JumpFrames{layout.client.cx, layout.client.cy, PaintBoard(layout, false), PaintBoard(layout, true)};
  }();
  return frames;
}

void TouchEverything(std::vector<std::uint32_t>& flush) {
  for (std::size_t i = 0; i < flush.size(); i += 16) flush[i] += 1;
}

void BM_JumpAgainstACopy(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const JumpFrames& frames = Frames();
  std::vector<std::uint32_t> window = frames.before;
  std::vector<std::uint32_t> shown = frames.before;
  std::vector<std::uint32_t> flush(cold ? 64u << 20 >> 2 : 0);
  const RECT whole{0, 0, frames.width, frames.height};
  long long sent = 0;
  bool jumped = false;
  for (auto _ : state) {
    state.PauseTiming();
    jumped = !jumped;
    TouchEverything(flush);
    window = jumped ? frames.after : frames.before;
    state.ResumeTiming();
    const auto rects = platform::CopyChangedBands(window.data(), frames.width, shown.data(), frames.width, whole);
    for (const RECT& r : rects) sent += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["pixels sent"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  state.counters["bytes kept"] = static_cast<double>(shown.size() * sizeof(std::uint32_t));
}
// A cold frame spends most of its time clearing the caches, untimed: a few hundred do.
void ColdFramesCapped(benchmark::internal::Benchmark* b) { b->Iterations(400); }
BENCHMARK(BM_JumpAgainstACopy)->ArgName("cold")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpAgainstACopy)->ArgName("cold")->Arg(1)->Apply(ColdFramesCapped)->Unit(benchmark::kMicrosecond);

// `phase`: 0 the whole present (find, then take in), 1 only the find, which is all that
// stands between the repaint and the window system taking the pixels.
void BM_JumpAgainstTheRecord(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const bool findOnly = state.range(1) != 0;
  const JumpFrames& frames = Frames();
  std::vector<std::uint32_t> window = frames.before;
  platform::CShownPixels shown;
  const platform::Surface view{window.data(), frames.width, frames.height, frames.width};
  shown.Reset(view);
  std::vector<std::uint32_t> flush(cold ? 64u << 20 >> 2 : 0);
  const RECT whole{0, 0, frames.width, frames.height};
  long long sent = 0;
  std::size_t kept = shown.Bytes();
  bool jumped = false;
  for (auto _ : state) {
    state.PauseTiming();
    kept = std::max(kept, shown.Bytes());
    jumped = !jumped;
    TouchEverything(flush);
    window = jumped ? frames.after : frames.before;
    state.ResumeTiming();
    const auto rects = shown.FindChanges(view, whole);
    if (findOnly) state.PauseTiming();
    shown.ChangesSent(view);
    if (findOnly) state.ResumeTiming();
    for (const RECT& r : rects) sent += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  }
  state.counters["pixels sent"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  state.counters["bytes kept"] = static_cast<double>(std::max(kept, shown.Bytes()));
}
BENCHMARK(BM_JumpAgainstTheRecord)
    ->ArgNames({"cold", "find only"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpAgainstTheRecord)
    ->ArgNames({"cold", "find only"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Apply(ColdFramesCapped)
    ->Unit(benchmark::kMicrosecond);

// The record of a whole frame, made after the first present and after every exposure.
void BM_RecordWholeFrame(benchmark::State& state) {
  const JumpFrames& frames = Frames();
  std::vector<std::uint32_t> window = frames.before;
  const platform::Surface view{window.data(), frames.width, frames.height, frames.width};
  platform::CShownPixels shown;
  for (auto _ : state) {
    shown.Reset(view);
    benchmark::ClobberMemory();
  }
  state.counters["bytes kept"] = static_cast<double>(shown.Bytes());
}
BENCHMARK(BM_RecordWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
