// What start-up spends on faces: loading the whole font configuration and asking it for the
// game's three faces, as a start with no face cache does, against reading and checking the
// face cache, as a start with an unchanged configuration does; and the first label of a
// freshly opened face, with what it leaves resident. And what a repaint after a jump sends
// to the screen: only the changed pixels, against the whole client area.
//   build/bench/bench_StartUpBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FaceCache.h"
#include "platform/gdi/FontEngine.h"
#include "platform/ui/ChangedBands.h"

namespace {

// The process's resident kilobytes now.
long ResidentKb() {
  long kb = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    }
    std::fclose(status);
  }
  return kb;
}

// The first thing a start draws with a face: the dialog font measured, the 52 Latin letters
// at 12 pixels, from a face opened just before. "resident kB" is what the first opening and
// its glyphs added to the process.
void BM_FirstLabel(benchmark::State& state) {
  const std::string file = platform::ResolveFaceFile(platform::kDialogFontFace);
  if (file.empty()) {
    state.SkipWithError("no face for the dialog font");
    return;
  }
  long firstGrowth = -1;
  for (auto _ : state) {
    const long before = ResidentKb();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
      state.SkipWithError("FreeType did not start");
      break;
    }
    const FT_Error error = FT_New_Face(library, file.c_str(), 0, &face);
    if (error != 0) {
      FT_Done_FreeType(library);
      state.SkipWithError("the face did not open");
      break;
    }
    FT_Set_Pixel_Sizes(face, 0, 12);
    for (const char* letters : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
      for (const char* c = letters; *c != '\0'; ++c) {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<unsigned char>(*c)), FT_LOAD_NO_BITMAP);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
      }
    }
    if (firstGrowth < 0) firstGrowth = ResidentKb() - before;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  state.counters["resident kB"] = static_cast<double>(firstGrowth);
}
BENCHMARK(BM_FirstLabel)->Unit(benchmark::kMicrosecond);

// What a start without the face cache does: the configuration loaded and asked for the
// dialog face, the labels' face and the default face, as the game's first screen asks.
void BM_FontConfigurationLoad(benchmark::State& state) {
  const char* const families[][2] = {
      {"IPAPGothic", "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
      {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", nullptr},
      {"sans-serif", nullptr}};
  for (auto _ : state) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    for (const auto& names : families) {
      FcPattern* pattern = FcPatternCreate();
      for (const char* name : names) {
        if (name != nullptr) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
      }
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      FcConfigSubstitute(config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(config, pattern, &result);
      benchmark::DoNotOptimize(match);
      if (match != nullptr) FcPatternDestroy(match);
      FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
  }
}
BENCHMARK(BM_FontConfigurationLoad)->Unit(benchmark::kMillisecond);

void BM_FaceCacheLoad(benchmark::State& state) {
  // Resolving a face not asked for yet, as the game's start does, writes the cache this
  // benchmark reads.
  platform::KeepFaceLookupsForNextStart();
  platform::ResolveFaceFile("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ ゴシック
  std::size_t faces = 0;
  for (auto _ : state) {
    const auto loaded = platform::CFaceCache::Load();
    faces = loaded.size();
    benchmark::DoNotOptimize(faces);
  }
  if (faces == 0) state.SkipWithError("no usable face cache (FONTCONFIG_* set?)");
}
BENCHMARK(BM_FaceCacheLoad)->Unit(benchmark::kMillisecond);

// The client area of the main dialog and a jump's change: three cells of a column.
constexpr int kWidth = 460, kHeight = 398;

void BM_PresentWholeWindow(benchmark::State& state) {
  std::vector<std::uint32_t> window(kWidth * kHeight, 0x000000), shown(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(shown.data(), window.data(), window.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels sent"] = kWidth * kHeight;
}
BENCHMARK(BM_PresentWholeWindow)->Unit(benchmark::kMicrosecond);

void BM_PresentChangedCells(benchmark::State& state) {
  std::vector<std::uint32_t> window(kWidth * kHeight, 0x000000), shown(window);
  long long sent = 0;
  int frame = 0;
  for (auto _ : state) {
    // A coin moves up two cells: three 73 x 65 cells change.
    const std::uint32_t ink = (++frame & 1) ? 0x00A2A2A2 : 0x00000000;
    state.PauseTiming();
    for (int y = 10; y < 10 + 3 * 65; ++y)
      for (int x = 160; x < 160 + 73; ++x) window[y * kWidth + x] = ink;
    state.ResumeTiming();
    const auto rects =
        platform::CopyChangedBands(window.data(), kWidth, shown.data(), kWidth, RECT{0, 0, kWidth, kHeight});
    for (const RECT& r : rects) sent += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["pixels sent"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentChangedCells)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The face cache written and read here is this run's own, never the user's.
  std::error_code ec;
  const std::filesystem::path caches =
      std::filesystem::temp_directory_path(ec) / ("ringleaper-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(caches, ec);
  setenv("XDG_CACHE_HOME", caches.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(caches, ec);
  return 0;
}
