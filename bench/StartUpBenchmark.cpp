// What start-up spends on faces: loading the whole font configuration and asking it for the
// game's three faces, as a start with no face cache does, against reading and checking the
// face cache, as a start with an unchanged configuration does; and the first label of a
// freshly opened face, with what it leaves resident.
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
