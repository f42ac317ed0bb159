// The glyph store seen from the font engine: a start with unchanged fonts gets the very
// glyphs and metrics FreeType gave an earlier one without opening a face or starting
// FreeType; a glyph the store lacks opens just its face; a changed face file or a damaged
// store and every face is opened again, with the same pixels.
//
// The engine is one per process, so every start is a process of its own (a death test in the
// "threadsafe" style runs the test again in a fresh process up to its statement), and it
// reports through its exit code. The folders are the parent's: the parent names them in a
// variable the children inherit. The first start renders everything with FreeType and
// leaves what it got as the reference every later start must match byte for byte.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GlyphStore.h"
#include "platform/gdi/GlyphStoreFile.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr char kFolderVariable[] = "RINGLEAPER_GLYPH_STORE_TEST_FOLDER";
// "ＭＳ ゴシック"
constexpr char kLabelFace[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr char32_t kText[] = U"AbQgy \t\x65E5\x672C\x8A9E";  // ... 日本語

enum class Opens { kNothing, kOneFace, kFaces };

void DumpStrike(const platform::FontStrike* strike, std::string& out) {
  if (strike == nullptr) {
    out += "none\n";
    return;
  }
  const platform::FontMetrics& m = strike->Metrics();
  for (int v : {m.ascent, m.descent, m.height, m.emHeight, m.internalLeading, m.externalLeading, m.aveCharWidth,
                m.maxCharWidth, m.weight}) {
    out += std::to_string(v) + ' ';
  }
  const std::u32string text(kText);
  std::vector<const platform::Glyph*> glyphs(text.size());
  strike->GetGlyphs(text.data(), text.size(), glyphs.data());
  for (const platform::Glyph* g : glyphs) {
    for (int v : {g->width, g->height, g->left, g->top, g->advance}) out += std::to_string(v) + ' ';
    out.append(g->coverage.begin(), g->coverage.end());
    out += '\n';
  }
}

LOGFONT Font(const char* face, LONG height, LONG weight) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// The dialog font by its em height, a bold label by its cell height, a face file by path,
// and the label face at a size that is only measured, never drawn.
[[noreturn]] void Start(Opens expected, const std::string& root) {
  std::string dump;
  const platform::FontStrike* measured = platform::FindStrike(Font(kLabelFace, -17, FW_NORMAL));
  if (measured == nullptr) std::exit(3);
  for (int v : {measured->Metrics().ascent, measured->Metrics().descent, measured->Metrics().externalLeading,
                measured->Metrics().aveCharWidth, measured->Metrics().maxCharWidth}) {
    dump += std::to_string(v) + ' ';
  }
  DumpStrike(platform::FindStrike(Font(platform::kDialogFontFace, -12, FW_NORMAL)), dump);
  DumpStrike(platform::FindStrike(Font(kLabelFace, 53, FW_BOLD)), dump);
  DumpStrike(platform::StrikeFromFile(root + "/fonts/face.ttf", 0, 20, false, true), dump);
  const std::string reference = root + "/reference";
  if (!std::filesystem::exists(reference)) WriteBytes(reference, dump);
  if (ReadBytes(reference) != dump || dump.find("none") != std::string::npos) std::exit(2);
  const int faces = platform::LoadedFaceCount();
  const bool asExpected = expected == Opens::kNothing
                              ? faces == 0 && !platform::FreeTypeStarted() && !platform::FontConfigurationLoaded()
                          : expected == Opens::kOneFace ? faces == 1
                                                        : faces > 1;
  std::exit(asExpected ? 0 : 1);  // the store is written on the way out
}

std::string StorePath(const std::string& root) {
  return root + "/cache/ringleaper/glyphs-" + program_invocation_short_name;
}

TEST(GlyphStore, AStartWithUnchangedFontsRendersNothingAndDrawsTheSameGlyphs) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static CTempFolder* folder = nullptr;
  const bool parent = std::getenv(kFolderVariable) == nullptr;
  if (parent) {
    folder = new CTempFolder();
    ASSERT_TRUE(folder->IsValid());
    setenv(kFolderVariable, folder->Path().c_str(), 1);
  }
  const std::string root = std::getenv(kFolderVariable);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FREETYPE_PROPERTIES"}) {
    unsetenv(name);
  }
  const std::string face = root + "/fonts/face.ttf";
  const std::string store = StorePath(root);
  if (parent) {
    // A face file of the test's own, to change.
    const std::string system = platform::ResolveFaceFile(platform::kDialogFontFace);
    ASSERT_NE(system, "");
    std::filesystem::create_directories(root + "/fonts");
    std::filesystem::copy_file(system, face);
    // This process has loaded the configuration now; the cache folder is the children's.
    std::filesystem::remove_all(root + "/cache");
  }

  EXPECT_EXIT(Start(Opens::kFaces, root), testing::ExitedWithCode(0), "") << "a first start";
  EXPECT_EXIT(Start(Opens::kNothing, root), testing::ExitedWithCode(0), "") << "an unchanged start";

  // A glyph the store lacks: only its face opens, and the glyph is kept from then on. A size
  // the store lacks that is only measured opens nothing.
  if (parent) {
    platform::GlyphStoreContents contents;
    ASSERT_TRUE(platform::ReadGlyphStore(store, contents));
    bool removed = false;
    for (auto& strike : contents.strikes) {
      if (strike.emHeight == 12) removed = strike.glyphs.erase(U'b') == 1;
    }
    ASSERT_TRUE(removed);
    const auto measured = std::find_if(contents.strikes.begin(), contents.strikes.end(),
                                       [](const auto& strike) { return strike.emHeight == 17; });
    ASSERT_NE(measured, contents.strikes.end());
    contents.strikes.erase(measured);
    platform::WriteGlyphStore(store, platform::EncodeGlyphStore(contents));
  }
  EXPECT_EXIT(Start(Opens::kOneFace, root), testing::ExitedWithCode(0), "") << "a glyph missing";
  EXPECT_EXIT(Start(Opens::kNothing, root), testing::ExitedWithCode(0), "") << "after it";

  // A face file touched: nothing of the store is trusted.
  if (parent) {
    const timespec times[2] = {{1000000000, 1}, {1000000000, 1}};
    ASSERT_EQ(::utimensat(AT_FDCWD, face.c_str(), times, 0), 0);
  }
  EXPECT_EXIT(Start(Opens::kFaces, root), testing::ExitedWithCode(0), "") << "a face file changed";
  EXPECT_EXIT(Start(Opens::kNothing, root), testing::ExitedWithCode(0), "") << "after it";

  // A store cut short, or not one at all.
  for (const char* damage : {"cut", "garbage"}) {
    if (parent) {
      const std::string bytes = ReadBytes(store);
      ASSERT_GT(bytes.size(), 100u);
      WriteBytes(store, std::string(damage) == "cut" ? bytes.substr(0, bytes.size() / 2) : std::string(4096, 'x'));
    }
    EXPECT_EXIT(Start(Opens::kFaces, root), testing::ExitedWithCode(0), "") << damage;
    EXPECT_EXIT(Start(Opens::kNothing, root), testing::ExitedWithCode(0), "") << "after " << damage;
  }

  if (parent) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/cache/ringleaper"))
      names.push_back(entry.path().filename().string());
    for (const auto& name : names) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    unsetenv(kFolderVariable);
    delete folder;
    folder = nullptr;
  }
}

}  // namespace
