// The first paint of the play screen, the one that makes the board and Stop-button buffers
// before composing into them, and the page faults it takes as the new buffers are zeroed
// and drawn on. Every paint runs in a child process of its own, forked from one that has
// painted once already (faces and glyphs warm, as after start-up), so the memory allocator
// holds no freed buffer to hand back and each buffer is as new as in a starting game.
//   build/bench/bench_FirstPaintBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "platform/gdi/DC.h"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

struct PaintFigures {
  double seconds = 0;
  long faults = 0;
};

// A full board in the play screen, painted once into a window surface of the dialog's size.
PaintFigures PaintOnce(const MainDialogLayout& layout) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.client.cx) * layout.client.cy, 0x00D4D0C8);
  CDC window;
  window.AttachSurface(platform::Surface{pixels.data(), layout.client.cx, layout.client.cy, layout.client.cx},
                       RECT{0, 0, layout.client.cx, layout.client.cy}, POINT{0, 0});
  const long faults = MinorFaults();
  const auto start = std::chrono::steady_clock::now();
  {
    CPieceBoard board;
    ApplyMainDialogLayout(board, layout);
    for (int c = 0; c < board.GetSize(); ++c) {
      for (int r = 0; r < board.GetSize(); ++r) board.PlacePiece(c, r);
    }
    board.m_bPlaying = 1;
    board.Paint(&window, CString());
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(pixels.data());
    return PaintFigures{std::chrono::duration<double>(end - start).count(), MinorFaults() - faults};
  }
}

void BM_FirstPlayScreenPaint(benchmark::State& state) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  PaintOnce(layout);
  long faults = 0;
  for (auto _ : state) {
    int channel[2];
    if (pipe(channel) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(channel[0]);
      const PaintFigures figures = PaintOnce(layout);
      const bool sent = write(channel[1], &figures, sizeof(figures)) == static_cast<ssize_t>(sizeof(figures));
      _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    PaintFigures figures;
    const bool got = child > 0 && read(channel[0], &figures, sizeof(figures)) == static_cast<ssize_t>(sizeof(figures));
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!got) {
      state.SkipWithError("the painting child failed");
      return;
    }
    state.SetIterationTime(figures.seconds);
    faults += figures.faults;
  }
  state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPlayScreenPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
