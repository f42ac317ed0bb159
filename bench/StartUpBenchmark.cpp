// What start-up spends on faces: loading the whole font configuration, as every start did,
// against reading and checking the face cache, as a start with an unchanged configuration
// does now; and the first label of a freshly opened face, the file mapped by FreeType
// against read through the drawing layer's stream, with what it leaves resident.
//   build/bench/bench_StartUpBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FaceCache.h"
#include "platform/gdi/FaceStream.h"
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
// at 12 pixels, from a face opened just before; the face file mapped (0) or streamed (1).
// "resident kB" is what the first opening and its glyphs added to the process: later rounds
// reuse the heap a streamed face freed, while a mapped one faults its pages in again.
void BM_FirstLabel(benchmark::State& state) {
  const bool streamed = state.range(0) != 0;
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
    const FT_Error error = streamed ? platform::OpenFaceFile(library, file.c_str(), 0, &face)
                                    : FT_New_Face(library, file.c_str(), 0, &face);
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
BENCHMARK(BM_FirstLabel)->ArgName("streamed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FontConfigurationLoad(benchmark::State& state) {
  for (auto _ : state) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    benchmark::DoNotOptimize(config);
    FcConfigDestroy(config);
  }
}
BENCHMARK(BM_FontConfigurationLoad)->Unit(benchmark::kMillisecond);

void BM_FaceCacheLoad(benchmark::State& state) {
  // Resolving a face once writes the cache this benchmark reads.
  platform::ResolveFaceFile("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");  // ＭＳ Ｐゴシック
  std::size_t faces = 0;
  for (auto _ : state) {
    const auto loaded = platform::CFaceCache::Load();
    faces = loaded.size();
    benchmark::DoNotOptimize(faces);
  }
  if (faces == 0) state.SkipWithError("no usable face cache (FONTCONFIG_* set, or no HOME)");
}
BENCHMARK(BM_FaceCacheLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
