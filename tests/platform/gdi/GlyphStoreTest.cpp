// The glyph store's file: what is written reads back byte for byte, anything damaged, cut
// short or out of the engine's ranges is refused as a whole, the file is replaced atomically,
// and its glyphs hold only while the files they came from are as they were.

#include "platform/gdi/GlyphStore.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/GlyphStoreFile.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::DecodeGlyphStore;
using platform::EncodeGlyphStore;
using platform::FaceFacts;
using platform::FileStamp;
using platform::Glyph;
using platform::GlyphStoreContents;
using platform::StoredFace;
using platform::StoredStrike;

Glyph MakeGlyph(int width, int height, int left, int top, int advance) {
  Glyph g;
  g.width = width;
  g.height = height;
  g.left = left;
  g.top = top;
  g.advance = advance;
  for (int i = 0; i < width * height; ++i) g.coverage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  return g;
}

platform::FontMetrics MakeMetrics(int em, bool bold) {
  platform::FontMetrics m;
  m.ascent = em - 1;
  m.descent = em / 4;
  m.height = m.ascent + m.descent;
  m.emHeight = em;
  m.internalLeading = std::max(0, m.height - em);
  m.externalLeading = 1;
  m.aveCharWidth = em / 2;
  m.maxCharWidth = em + 3;
  m.weight = bold ? FW_BOLD : FW_NORMAL;
  return m;
}

FaceFacts MakeFacts(int unitsPerEm, int cellHeight) {
  FaceFacts f;
  f.unitsPerEm = unitsPerEm;
  f.cellHeight = cellHeight;
  f.winAscent = cellHeight * 4 / 5;
  f.winDescent = cellHeight - f.winAscent;
  f.avgCharWidth = unitsPerEm / 2;
  f.hasHorizontalHeader = true;
  f.lineGap = 90;
  f.ascender = f.winAscent - 7;
  f.descender = -f.winDescent;
  f.maxAdvanceWidth = unitsPerEm + 11;
  return f;
}

// Two faces, a strike of each, glyphs with ink, without (a space) and with negative offsets.
GlyphStoreContents Sample() {
  GlyphStoreContents c;
  c.program = FileStamp{1, 2, 3, 4, 5};
  c.library = "/lib/libfreetype.so.6";
  c.libraryStamp = FileStamp{6, 7, 8, 9, 999999999};
  c.environment = "LD_LIBRARY_PATH=\nLD_PRELOAD=\n";
  c.faces.push_back(StoredFace{"/fonts/a.ttf", 0, FileStamp{10, 11, 12, 13, 14}, MakeFacts(2048, 2500)});
  c.faces.push_back(StoredFace{"/fonts/b.ttc", 3, FileStamp{20, 21, 22, 23, 24}, MakeFacts(1000, 1200)});
  StoredStrike dialog;
  dialog.face = 0;
  dialog.emHeight = 12;
  dialog.metrics = MakeMetrics(12, false);
  dialog.glyphs[U'A'] = MakeGlyph(7, 9, 0, 9, 8);
  dialog.glyphs[U' '] = MakeGlyph(0, 0, 0, 0, 3);
  dialog.glyphs[U'\x65E5'] = MakeGlyph(11, 12, -1, 10, 12);
  c.strikes.push_back(dialog);
  StoredStrike title;
  title.face = 1;
  title.emHeight = 53;
  title.bold = true;
  title.italic = true;
  title.metrics = MakeMetrics(53, true);
  title.glyphs[U'g'] = MakeGlyph(30, 41, -2, 28, 29);
  c.strikes.push_back(title);
  return c;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

bool Decodes(const std::vector<std::uint8_t>& bytes) {
  GlyphStoreContents out;
  return DecodeGlyphStore(bytes.data(), bytes.size(), out);
}

TEST(GlyphStore, ReadsBackWhatWasWritten) {
  const std::vector<std::uint8_t> bytes = EncodeGlyphStore(Sample());
  GlyphStoreContents back;
  ASSERT_TRUE(DecodeGlyphStore(bytes.data(), bytes.size(), back));
  EXPECT_EQ(EncodeGlyphStore(back), bytes);
  // Field by field where a symmetric mix-up would still re-encode the same.
  ASSERT_EQ(back.strikes.size(), 2u);
  const StoredStrike& title = back.strikes[1];
  EXPECT_EQ(title.face, 1u);
  EXPECT_TRUE(title.bold && title.italic);
  EXPECT_EQ(title.metrics.ascent, 52);
  EXPECT_EQ(title.metrics.maxCharWidth, 56);
  const Glyph& g = title.glyphs.at(U'g');
  EXPECT_EQ(std::vector<int>({g.width, g.height, g.left, g.top, g.advance}), std::vector<int>({30, 41, -2, 28, 29}));
  EXPECT_EQ(g.coverage, MakeGlyph(30, 41, -2, 28, 29).coverage);
  EXPECT_EQ(back.faces[1].path, "/fonts/b.ttc");
  EXPECT_EQ(back.faces[1].index, 3);
  const FaceFacts& f = back.faces[1].facts;
  EXPECT_EQ(std::vector<int>({f.unitsPerEm, f.cellHeight, f.winAscent, f.winDescent, f.avgCharWidth, f.lineGap,
                              f.ascender, f.descender, f.maxAdvanceWidth}),
            std::vector<int>({1000, 1200, 960, 240, 500, 90, 953, -240, 1011}));
  EXPECT_TRUE(f.hasHorizontalHeader);
  EXPECT_EQ(back.libraryStamp.nanoseconds, 999999999);
}

TEST(GlyphStore, RefusesEveryShortenedOrDamagedFile) {
  const std::vector<std::uint8_t> bytes = EncodeGlyphStore(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    GlyphStoreContents out;
    EXPECT_FALSE(DecodeGlyphStore(bytes.data(), n, out)) << "cut to " << n;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::vector<std::uint8_t> damaged = bytes;
    damaged[i] ^= 0x10;
    EXPECT_FALSE(Decodes(damaged)) << "byte " << i;
  }
  // Past the end mark, even with a checksum that fits.
  std::vector<std::uint8_t> payload(bytes.begin(), bytes.end() - 8);
  GlyphStoreContents out;
  EXPECT_TRUE(platform::ParseGlyphStore(payload.data(), payload.size(), out));
  payload.push_back('E');
  EXPECT_FALSE(platform::ParseGlyphStore(payload.data(), payload.size(), out));
}

TEST(GlyphStore, RefusesValuesTheEngineCannotHaveWritten) {
  const struct {
    const char* what;
    std::function<void(GlyphStoreContents&)> change;
  } cases[] = {
      {"em height 0", [](auto& c) { c.strikes[0].emHeight = 0; }},
      {"em height beyond the engine's", [](auto& c) { c.strikes[0].emHeight = 1025; }},
      {"metrics of another size", [](auto& c) { c.strikes[0].metrics.emHeight = 13; }},
      {"a bold strike of normal weight", [](auto& c) { c.strikes[1].metrics.weight = FW_NORMAL; }},
      {"a height that is not ascent + descent", [](auto& c) { c.strikes[0].metrics.height += 1; }},
      {"no average width", [](auto& c) { c.strikes[0].metrics.aveCharWidth = 0; }},
      {"a huge offset", [](auto& c) { c.strikes[0].glyphs[U'A'].left = 1 << 20; }},
      {"a glyph wider than any", [](auto& c) { c.strikes[0].glyphs[U'A'] = MakeGlyph(4097, 1, 0, 0, 1); }},
      {"rows without columns", [](auto& c) { c.strikes[0].glyphs[U'A'] = MakeGlyph(0, 3, 0, 0, 1); }},
      {"beyond Unicode", [](auto& c) { c.strikes[0].glyphs[char32_t(0x110000)] = MakeGlyph(1, 1, 0, 0, 1); }},
      {"a strike of a face not there", [](auto& c) { c.strikes[1].face = 2; }},
      {"a strike twice", [](auto& c) { c.strikes.push_back(c.strikes[0]); }},
      {"a face twice", [](auto& c) { c.faces.push_back(c.faces[0]); }},
      {"a relative face path", [](auto& c) { c.faces[0].path = "fonts/a.ttf"; }},
      {"a path with a NUL", [](auto& c) { c.faces[0].path = std::string("/fonts/a\0b", 10); }},
      {"no units per em", [](auto& c) { c.faces[0].facts.unitsPerEm = 0; }},
      {"no cell height", [](auto& c) { c.faces[0].facts.cellHeight = 0; }},
      {"a negative Windows ascent", [](auto& c) { c.faces[0].facts.winAscent = -1; }},
      {"a line gap no table holds", [](auto& c) { c.faces[0].facts.lineGap = 1 << 17; }},
      {"a negative face index", [](auto& c) { c.faces[1].index = -1; }},
  };
  ASSERT_TRUE(Decodes(EncodeGlyphStore(Sample())));
  for (const auto& k : cases) {
    GlyphStoreContents c = Sample();
    k.change(c);
    EXPECT_FALSE(Decodes(EncodeGlyphStore(c))) << k.what;
  }
}

TEST(GlyphStoreFile, IsReplacedWholeAndReadBackAndABadFileIsNone) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  // The store's own folder is made when it is missing.
  const std::string path = folder.File("ringleaper/glyphs-test");
  const std::vector<std::uint8_t> bytes = EncodeGlyphStore(Sample());
  platform::WriteGlyphStore(path, bytes);
  GlyphStoreContents back;
  ASSERT_TRUE(platform::ReadGlyphStore(path, back));
  EXPECT_EQ(EncodeGlyphStore(back), bytes);
  platform::WriteGlyphStore(path, EncodeGlyphStore(GlyphStoreContents()));
  ASSERT_TRUE(platform::ReadGlyphStore(path, back));
  EXPECT_TRUE(back.strikes.empty());
  EXPECT_EQ(Names(folder.File("ringleaper")), std::vector<std::string>{"glyphs-test"})
      << "no temporary file is left behind";

  // A folder where the store should be, a file too big to be one, none at all.
  std::filesystem::create_directories(folder.File("dir"));
  EXPECT_FALSE(platform::ReadGlyphStore(folder.File("dir"), back));
  {
    const int fd = ::open(folder.File("huge").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, 17 << 20), 0);
    ::close(fd);
  }
  EXPECT_FALSE(platform::ReadGlyphStore(folder.File("huge"), back));
  EXPECT_FALSE(platform::ReadGlyphStore(folder.File("missing"), back));
  EXPECT_FALSE(platform::ReadGlyphStore("", back));

  // A store that cannot be written is not written, quietly.
  WriteBytes(folder.File("file"), "x");
  platform::WriteGlyphStore(folder.File("file/glyphs-test"), bytes);
  EXPECT_EQ(ReadBytes(folder.File("file")), "x");
}

// A store that names the files of this process as they are now.
GlyphStoreContents Current(const std::string& face) {
  GlyphStoreContents c;
  EXPECT_TRUE(platform::StampOfProgram(c.program));
  c.library = platform::LoadedFreeTypeFile();
  EXPECT_NE(c.library, "");
  EXPECT_TRUE(platform::StampOf(c.library, c.libraryStamp));
  c.environment = platform::LoaderEnvironment();
  StoredFace f{face, 0, {}, MakeFacts(2048, 2048)};
  EXPECT_TRUE(platform::StampOf(face, f.stamp));
  c.faces.push_back(f);
  return c;
}

TEST(GlyphStoreFile, HoldsOnlyWhileEveryFileIsAsItWas) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  // As in a start that has rendered: FreeType is in the process (loaded here whether or not
  // the program links it).
  void* freetype = ::dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(freetype, nullptr);
  const std::string face = folder.File("face.ttf");
  WriteBytes(face, "a face");
  auto setTime = [](const std::string& path, long seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
  };
  const struct {
    const char* what;
    std::function<void(GlyphStoreContents&)> change;
  } cases[] = {
      {"unchanged", [](auto&) {}},
      {"a face file touched one nanosecond later", [&](auto&) { ASSERT_TRUE(setTime(face, 1000000000, 501)); }},
      {"a face file replaced by a copy with the same time",
       [&](auto&) {
         std::filesystem::copy_file(face, face + ".new");
         ASSERT_TRUE(setTime(face + ".new", 1000000000, 500));
         std::filesystem::rename(face + ".new", face);
       }},
      {"a face file rewritten longer", [&](auto&) { WriteBytes(face, "a longer face"); }},
      {"a face file gone", [&](auto&) { std::filesystem::remove(face); }},
      {"another program", [](auto& c) { c.program.inode += 1; }},
      {"another library", [](auto& c) { c.libraryStamp.size += 1; }},
      {"a library that is not loaded",
       [&](auto& c) {
         c.library = face;
         ASSERT_TRUE(platform::StampOf(face, c.libraryStamp));
       }},
      {"another loader environment", [](auto& c) { c.environment = "LD_PRELOAD=/x.so\n"; }},
  };
  for (const auto& k : cases) {
    WriteBytes(face, "a face");
    ASSERT_TRUE(setTime(face, 1000000000, 500));
    GlyphStoreContents c = Current(face);
    k.change(c);
    EXPECT_EQ(platform::GlyphStoreHolds(c), std::string(k.what) == "unchanged") << k.what;
  }
  ::dlclose(freetype);
}

TEST(GlyphStoreFile, LivesInTheCacheFolderUnlessFontsAreRedirected) {
  const struct {
    const char* variable;
    const char* value;
    const char* expected;  // after the cache folder; null: no store
  } cases[] = {
      {"XDG_CACHE_HOME", "/cache", "/cache/ringleaper/glyphs-"},
      {"XDG_CACHE_HOME", "relative", "/users/someone/.cache/ringleaper/glyphs-"},
      {"FONTCONFIG_FILE", "/etc/fonts/fonts.conf", nullptr},
      {"FONTCONFIG_PATH", "/etc/fonts", nullptr},
      {"FONTCONFIG_SYSROOT", "/", nullptr},
      {"FREETYPE_PROPERTIES", "truetype:interpreter-version=35", nullptr},
  };
  const char* names[] = {"XDG_CACHE_HOME",     "HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                         "FREETYPE_PROPERTIES"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const auto& k : cases) {
    for (const char* name : names) unsetenv(name);
    setenv("HOME", "/users/someone", 1);
    setenv("XDG_CACHE_HOME", "/cache", 1);
    setenv(k.variable, k.value, 1);
    const std::string path = platform::GlyphStorePath();
    if (k.expected == nullptr) {
      EXPECT_EQ(path, "") << k.variable;
    } else {
      EXPECT_EQ(path, std::string(k.expected) + program_invocation_short_name) << k.variable << "=" << k.value;
    }
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

}  // namespace
