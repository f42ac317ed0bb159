// The game against its floor, side by side in one run: the time from starting the process to
// its first complete frame on the screen, its memory one second after that, the time from a
// double-click to the changed pixels on the screen, and the processor time it takes while
// nobody touches it. The floor is ringleaper-floor, a bare SDL window of the game's size
// (built beside the game); each program gets an Xvfb server of its own, started here, and
// the two are started in turn, round after round, so a busy machine slows both alike.
//
//   build/ringleaper-measure [--runs 20] [--clicks 3] [--idle 10] [game [floor]]
//
// One table comes out: medians over the rounds, and the game's figures as a ratio to the
// floor's. How each figure is taken:
// - first frame: the clock starts just before fork(), so it covers exec, the loader, static
//   initialisation, the font loads, the window and the first paint. It stops when the X
//   server holds the program's own pixels: the title box colour inside the title box and
//   the dialog face in the bottom-right corner, read back every millisecond.
// - memory: VmRSS and the proportional set size (smaps_rollup) one second after that.
// - input: the time from the second press of an XTEST double-click to the first changed
//   pixel, read back through MIT-SHM in a tight loop. For the game, a jump of stage 1 (the
//   piece in cell 2,2 over 2,1 into 2,0, whose centre is watched), started afresh with
//   Start and ended with Stop for every click; for the floor, a refill of its window.
// - idle: utime + stime over the last seconds of the last round, on the title screen.
// Every program runs in a fresh temporary folder (the game reads and writes Setting.ini in
// its current directory). The game's face cache (which font file each face name is) lives in
// a folder of the tool's own, filled by one start before the rounds: another copy of the game
// on the machine, run by someone else, then cannot replace it between rounds and make a round
// ask the font configuration afresh.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/measure/ProcessFigures.h"
#include "tools/measure/ScreenProbe.h"
#include "tools/measure/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using measure::CScreenProbe;
using measure::CXvfbServer;
using measure::FoundWindow;

constexpr long kTitleBoxColour = 0x262626;
constexpr long kFaceColour = 0xD4D0C8;
constexpr long kCellBlack = 0x000000;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The dialog's conversion, for a layout recovered from the client size.
int MulDiv(int a, int b, int c) { return (2 * a * b + c) / (2 * c); }

struct Rect {
  int left, top, right, bottom;
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

// The main dialog's rectangles in pixels: the base units are the ones that turn the
// template's 263 x 245 units into the client size found on the screen.
class CLayout {
 public:
  explicit CLayout(const FoundWindow& w) {
    for (int b = 1; b < 64; ++b) {
      if (MulDiv(263, b, 4) == w.width) m_bx = b;
      if (MulDiv(245, b, 8) == w.height) m_by = b;
    }
  }
  Rect Item(int x, int y, int cx, int cy) const {
    return Rect{MulDiv(x, m_bx, 4), MulDiv(y, m_by, 8), MulDiv(x + cx, m_bx, 4), MulDiv(y + cy, m_by, 8)};
  }
  Rect Title() const { return Item(15, 33, 190, 48); }
  Rect Start() const { return Item(75, 117, 70, 25); }
  Rect Stop() const { return Item(197, 216, 59, 22); }
  Rect Cell(int col, int row) const {
    const Rect b = Item(7, 7, 209, 200);
    const int w = b.right - b.left, h = b.bottom - b.top;
    return Rect{b.left + w * col / 5, b.top + h * row / 5, b.left + w * (col + 1) / 5, b.top + h * (row + 1) / 5};
  }

 private:
  int m_bx = 6;
  int m_by = 13;
};

struct Program {
  const char* label;
  std::string path;
  bool isGame;
};

struct Round {
  double firstFrameMs = -1;
  measure::MemoryFigures memory;
  std::vector<double> inputMs;
  double idleCpuMsPerS = -1;
};

// Set once by main before any program starts; the child reads it after fork().
std::filesystem::path g_cacheFolder;

// The caches' folder for the length of the run.
class CCacheFolder {
 public:
  CCacheFolder() {
    g_cacheFolder = std::filesystem::temp_directory_path() / ("ringleaper-measure-cache-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_cacheFolder);
  }
  ~CCacheFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_cacheFolder, ec);
  }
  CCacheFolder(const CCacheFolder&) = delete;
  CCacheFolder& operator=(const CCacheFolder&) = delete;
};

class CRunningProgram {
 public:
  CRunningProgram(const Program& program, const CXvfbServer& server, const std::vector<std::string>& args)
      : m_start(Clock::now()) {
    m_folder = std::filesystem::temp_directory_path() / ("ringleaper-measure-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_folder);
    m_pid = fork();
    if (m_pid == 0) {
      if (chdir(m_folder.c_str()) != 0) _exit(127);
      setenv("DISPLAY", server.Name().c_str(), 1);
      setenv("XDG_CACHE_HOME", g_cacheFolder.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(program.path.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.path.c_str(), argv.data());
      _exit(127);
    }
  }
  ~CRunningProgram() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  CRunningProgram(const CRunningProgram&) = delete;
  CRunningProgram& operator=(const CRunningProgram&) = delete;

  pid_t Pid() const { return m_pid; }
  Clock::time_point Started() const { return m_start; }
  bool HasEnded() const { return m_pid <= 0 || waitpid(m_pid, nullptr, WNOHANG) == m_pid; }

 private:
  Clock::time_point m_start;
  std::filesystem::path m_folder;
  pid_t m_pid = -1;
};

// Waits until the pixel at (x, y) satisfies `wanted`; the time of that moment, or none.
template <class Wanted>
std::optional<Clock::time_point> WaitForPixel(CScreenProbe& probe, Window window, int x, int y, Wanted wanted,
                                              std::chrono::milliseconds limit, bool tight) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    const long pixel = probe.Pixel(window, x, y);
    if (pixel >= 0 && wanted(pixel)) return Clock::now();
    if (!tight) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

std::optional<FoundWindow> WaitFirstFrame(const CXvfbServer& server, CScreenProbe& probe, CRunningProgram& running) {
  const auto deadline = running.Started() + std::chrono::seconds(10);
  while (Clock::now() < deadline && !running.HasEnded()) {
    if (auto found = measure::FindProgramWindow(server.Connection())) {
      const Rect title = CLayout(*found).Title();
      if (probe.Pixel(found->window, title.left + 3, title.CentreY()) == kTitleBoxColour &&
          probe.Pixel(found->window, found->width - 2, found->height - 2) == kFaceColour) {
        return found;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// One jump of stage 1, from a fresh Start to the Stop after it; the milliseconds from the
// double-click to the moved piece, or -1.
double TimeGameJump(CScreenProbe& probe, const FoundWindow& w) {
  using std::chrono::milliseconds;
  const CLayout layout(w);
  const Rect start = layout.Start(), stop = layout.Stop(), from = layout.Cell(2, 2), to = layout.Cell(2, 0);
  auto notBlack = [](long p) { return p != kCellBlack; };
  probe.Click(w.rootX + start.CentreX(), w.rootY + start.CentreY());
  if (!WaitForPixel(probe, w.window, from.CentreX(), from.CentreY(), notBlack, milliseconds(2000), false)) return -1;
  // The pointer is put in place first, so the hover bookkeeping of the move is not timed.
  const int x = w.rootX + from.CentreX(), y = w.rootY + from.top + (from.bottom - from.top) / 6;
  probe.MoveTo(x, y);
  std::this_thread::sleep_for(milliseconds(50));
  const long before = probe.Pixel(w.window, to.CentreX(), to.CentreY());
  probe.FirstClickOfDouble(x, y);
  // Taken before the press leaves: a measuring process put to sleep right after sending
  // must not see an answer that came before its clock started.
  const auto clicked = Clock::now();
  probe.SecondClickOfDouble();
  const auto changed = WaitForPixel(
      probe, w.window, to.CentreX(), to.CentreY(), [before](long p) { return p != before; }, milliseconds(2000), true);
  const double ms = changed ? std::chrono::duration<double, std::milli>(*changed - clicked).count() : -1;
  std::this_thread::sleep_for(milliseconds(50));
  probe.Click(w.rootX + stop.CentreX(), w.rootY + stop.CentreY());
  const Rect title = layout.Title();
  WaitForPixel(
      probe, w.window, title.left + 3, title.CentreY(), [](long p) { return p == kTitleBoxColour; }, milliseconds(2000),
      false);
  std::this_thread::sleep_for(milliseconds(50));
  return ms;
}

double TimeFloorRefill(CScreenProbe& probe, const FoundWindow& w) {
  const int x = w.rootX + w.width / 2, y = w.rootY + w.height / 2;
  probe.MoveTo(x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const long before = probe.Pixel(w.window, w.width - 2, w.height - 2);
  probe.FirstClickOfDouble(x, y);
  // Taken before the press leaves: a measuring process put to sleep right after sending
  // must not see an answer that came before its clock started.
  const auto clicked = Clock::now();
  probe.SecondClickOfDouble();
  const auto changed = WaitForPixel(
      probe, w.window, w.width - 2, w.height - 2, [before](long p) { return p != before; },
      std::chrono::milliseconds(2000), true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return changed ? std::chrono::duration<double, std::milli>(*changed - clicked).count() : -1;
}

struct Options {
  int runs = 20;
  int clicks = 3;
  int idleSeconds = 10;
};

std::optional<Round> MeasureRound(const Program& program, const CXvfbServer& server, const Options& options, bool last,
                                  std::vector<std::string> args, FoundWindow* size) {
  CScreenProbe probe(server.Connection());
  if (!probe.IsUsable()) return std::nullopt;
  Round round;
  CRunningProgram running(program, server, args);
  const auto found = WaitFirstFrame(server, probe, running);
  if (!found) return std::nullopt;
  round.firstFrameMs = MillisSince(running.Started());
  if (size != nullptr) *size = *found;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  round.memory = measure::ReadMemory(running.Pid());
  for (int i = 0; i < options.clicks; ++i) {
    const double ms = program.isGame ? TimeGameJump(probe, *found) : TimeFloorRefill(probe, *found);
    if (ms < 0) return std::nullopt;
    round.inputMs.push_back(ms);
  }
  if (last && options.idleSeconds > 0) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long long before = measure::ReadCpuTicks(running.Pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
    const long long ticks = measure::ReadCpuTicks(running.Pid()) - before;
    round.idleCpuMsPerS = ticks * 1000.0 / sysconf(_SC_CLK_TCK) / (MillisSince(start) / 1000.0);
  }
  return round;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  std::vector<double> firstFrame, rss, pss, input;
  double idle = -1;
  void Add(const Round& r) {
    firstFrame.push_back(r.firstFrameMs);
    rss.push_back(r.memory.rssKb / 1024.0);
    pss.push_back(r.memory.pssKb / 1024.0);
    input.insert(input.end(), r.inputMs.begin(), r.inputMs.end());
    if (r.idleCpuMsPerS >= 0) idle = r.idleCpuMsPerS;
  }
};

void PrintRow(const char* figure, const char* unit, const std::vector<double>& floor, const std::vector<double>& game,
              int decimals) {
  if (floor.empty() || game.empty()) return;
  const double f = Median(floor), g = Median(game);
  const auto [fmin, fmax] = std::minmax_element(floor.begin(), floor.end());
  const auto [gmin, gmax] = std::minmax_element(game.begin(), game.end());
  std::printf("| %s | %.*f %s (%.*f–%.*f) | %.*f %s (%.*f–%.*f) | %.2f × |\n", figure, decimals, f, unit, decimals,
              *fmin, decimals, *fmax, decimals, g, unit, decimals, *gmin, decimals, *gmax, g / f);
}

std::string Beside(const char* self, const char* name) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ((ec ? std::filesystem::absolute(self).parent_path() : exe.parent_path()) / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](int& out) {
      if (i + 1 >= argc) return false;
      out = std::max(0, std::atoi(argv[++i]));
      return true;
    };
    if ((arg == "--runs" && number(options.runs)) || (arg == "--clicks" && number(options.clicks)) ||
        (arg == "--idle" && number(options.idleSeconds))) {
      continue;
    }
    if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: %s [--runs N] [--clicks N] [--idle SECONDS] [game [floor]]\n", argv[0]);
      return 2;
    }
    paths.push_back(std::filesystem::absolute(arg).string());
  }
  options.runs = std::max(1, options.runs);
  const Program game{"game", paths.size() > 0 ? paths[0] : Beside(argv[0], "ringleaper"), true};
  const Program floor{"floor", paths.size() > 1 ? paths[1] : Beside(argv[0], "ringleaper-floor"), false};
  signal(SIGPIPE, SIG_IGN);

  const CXvfbServer gameServer, floorServer;
  if (!gameServer.IsUp() || !floorServer.IsUp()) {
    std::fprintf(stderr, "%s: cannot start Xvfb\n", argv[0]);
    return 2;
  }
  const CCacheFolder caches;
  {
    // The start that fills the face cache; it writes it as it looks the faces up.
    CScreenProbe probe(gameServer.Connection());
    CRunningProgram running(game, gameServer, {});
    if (!probe.IsUsable() || !WaitFirstFrame(gameServer, probe, running)) {
      std::fprintf(stderr, "%s: %s did not show a complete window\n", argv[0], game.path.c_str());
      return 1;
    }
  }
  Series gameSeries, floorSeries;
  FoundWindow size{};
  for (int i = 0; i < options.runs; ++i) {
    const bool last = i == options.runs - 1;
    // The game goes first in the first round, so the floor can be given its size.
    const bool gameFirst = i % 2 == 0;
    for (int k = 0; k < 2; ++k) {
      const bool isGame = (k == 0) == gameFirst;
      const std::vector<std::string> args =
          isGame ? std::vector<std::string>{}
                 : std::vector<std::string>{std::to_string(size.width), std::to_string(size.height)};
      const auto round = MeasureRound(isGame ? game : floor, isGame ? gameServer : floorServer, options, last, args,
                                      isGame ? &size : nullptr);
      if (!round) {
        std::fprintf(stderr, "round %d: %s did not show a complete window or answer a click within the time\n", i + 1,
                     isGame ? game.path.c_str() : floor.path.c_str());
        return 1;
      }
      (isGame ? gameSeries : floorSeries).Add(*round);
    }
    std::fprintf(stderr, "round %d: first frame floor %.1f ms, game %.1f ms\n", i + 1, floorSeries.firstFrame.back(),
                 gameSeries.firstFrame.back());
  }

  std::printf("%d rounds, %d clicks each, idle over %d s; medians (min–max)\n\n", options.runs, options.clicks,
              options.idleSeconds);
  std::printf("| figure | floor | game | game / floor |\n|---|---|---|---|\n");
  PrintRow("exec to the first complete frame", "ms", floorSeries.firstFrame, gameSeries.firstFrame, 1);
  PrintRow("resident memory 1 s after showing", "MB", floorSeries.rss, gameSeries.rss, 1);
  PrintRow("proportional set size (PSS) then", "MB", floorSeries.pss, gameSeries.pss, 1);
  PrintRow("double-click to the changed pixels", "ms", floorSeries.input, gameSeries.input, 2);
  if (options.idleSeconds > 0) {
    std::printf("| processor time while idle | %.2f ms/s | %.2f ms/s | |\n", floorSeries.idle, gameSeries.idle);
  }
  return 0;
}
