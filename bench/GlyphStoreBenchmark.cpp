// The first label of a start, with the glyph store and without it: from a process that has
// drawn nothing yet to the dialog font's base units and a 40-point label in a memory
// surface, as the font warm-up and the first paint have them. With the store the engine
// reads one file and opens no face; without it (the face cache still answering the names)
// it starts FreeType, opens the faces and renders every glyph, as every start did before.
// The engine is one per process, so each iteration is a fresh fork of this one, which times
// itself and reports how much its resident memory grew ("label kB").
//   build/bench/bench_GlyphStoreBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"

namespace {

// "ＭＳ ゴシック", the labels' face.
constexpr char kLabelFace[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

struct LabelFigures {
  double seconds = -1;
  long residentGrowthKb = 0;
  int facesOpened = 0;
};

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void DrawFirstLabel() {
  platform::DialogBaseUnits(platform::kDialogFontFace, platform::kDialogFontPoints);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 320, 80);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  CFont font;
  font.CreatePointFont(400, kLabelFace);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(0x000000FF);
  RECT rect{0, 0, 320, 80};
  dc.DrawText("Stage 1 Start", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(oldFont);
  dc.SelectObject(oldBitmap);
}

// In a child with its cache in `cacheHome`; `keep` lets it write the store on its way out.
LabelFigures FirstLabelInChild(const std::string& cacheHome, bool keep) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    LabelFigures figures;
    const long before = ResidentKb();
    const auto start = std::chrono::steady_clock::now();
    DrawFirstLabel();
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.residentGrowthKb = ResidentKb() - before;
    figures.facesOpened = platform::LoadedFaceCount();
    const bool sent = write(pipeFds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(pipeFds[1]);
    if (keep) std::exit(sent ? 0 : 1);
    _exit(sent ? 0 : 1);
  }
  close(pipeFds[1]);
  LabelFigures figures;
  if (child < 0 || read(pipeFds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
  close(pipeFds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return figures;
}

// Two cache folders: one with the face cache and the store a first start left, one with the
// face cache only.
class CCacheFolders {
 public:
  CCacheFolders() {
    std::error_code ec;
    std::random_device random;
    m_root = std::filesystem::temp_directory_path(ec) / ("ringleaper-bench-" + std::to_string(random()));
    std::filesystem::create_directories(m_root / "without/ringleaper", ec);
    const LabelFigures first = FirstLabelInChild(With(), true);
    const std::string faces = std::string("faces-") + program_invocation_short_name;
    std::filesystem::copy_file(m_root / "with/ringleaper" / faces, m_root / "without/ringleaper" / faces, ec);
    m_bReady =
        first.seconds >= 0 && !ec &&
        std::filesystem::exists(m_root / "with/ringleaper" / (std::string("glyphs-") + program_invocation_short_name));
  }
  ~CCacheFolders() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  CCacheFolders(const CCacheFolders&) = delete;
  CCacheFolders& operator=(const CCacheFolders&) = delete;

  bool Ready() const { return m_bReady; }
  std::string With() const { return (m_root / "with").string(); }
  std::string Without() const { return (m_root / "without").string(); }

 private:
  std::filesystem::path m_root;
  bool m_bReady = false;
};

const CCacheFolders& Folders() {
  static const CCacheFolders folders;
  return folders;
}

void BM_FirstLabel(benchmark::State& state, bool withStore) {
  if (!Folders().Ready()) {
    state.SkipWithError("no store was written (FONTCONFIG_* or FREETYPE_PROPERTIES set?)");
    return;
  }
  LabelFigures figures;
  for (auto _ : state) {
    figures = FirstLabelInChild(withStore ? Folders().With() : Folders().Without(), false);
    if (figures.seconds < 0) {
      state.SkipWithError("the child drew nothing");
      return;
    }
    state.SetIterationTime(figures.seconds);
  }
  state.counters["label kB"] = static_cast<double>(figures.residentGrowthKb);
  state.counters["faces opened"] = figures.facesOpened;
}
BENCHMARK_CAPTURE(BM_FirstLabel, without_store, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLabel, with_store, true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
