// FreeType and fontconfig are loaded by the first call into them, not by the dynamic loader:
// a process that draws no text never maps them, and one on a system where they cannot be
// loaded runs on without text, saying so once.
//
// Which libraries a process has mapped is only seen in a fresh process (a death test in the
// "threadsafe" style runs the test again, in a process of its own, up to its statement).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FontEngine.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kLibraries[] = {"libfreetype.so.6", "libfontconfig.so.1"};

bool Mapped(const char* soname) {
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(FontLibraries, AreMappedOnlyByTheFirstFontCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool ok = true;
        for (const char* soname : kLibraries) ok = ok && !Mapped(soname);
        LOGFONT lf{};
        lf.lfHeight = -12;
        ok = ok && platform::FindStrike(lf) != nullptr && Mapped("libfreetype.so.6");
        // A name no start has asked for goes to fontconfig, whatever the face cache knows.
        ok = ok && !platform::ResolveFaceFile("RingleaperNoSuchFace").empty() && Mapped("libfontconfig.so.1");
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(FontLibraries, MissingOnesFailEveryCallAndAreReportedOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A library path whose copies of the two are no libraries at all: the loader stops there.
  static CTempFolder* folder = nullptr;
  if (std::getenv("RINGLEAPER_FONT_LIBRARIES_TEST") == nullptr) {
    folder = new CTempFolder();
    ASSERT_TRUE(folder->IsValid());
    for (const char* soname : kLibraries) WriteBytes(folder->Path() + "/" + soname, "not a library\n");
    setenv("RINGLEAPER_FONT_LIBRARIES_TEST", "1", 1);
  }
  const char* previous = std::getenv("LD_LIBRARY_PATH");
  const std::string saved = previous != nullptr ? previous : "";
  if (folder != nullptr) setenv("LD_LIBRARY_PATH", folder->Path().c_str(), 1);
  EXPECT_EXIT(
      {
        testing::internal::CaptureStderr();
        LOGFONT lf{};
        lf.lfHeight = -12;
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
          ok = ok && platform::FindStrike(lf) == nullptr;
          ok = ok && platform::ResolveFaceFile(platform::kDialogFontFace).empty();
          ok = ok && platform::StrikeFromFile("/nonexistent.ttf", 0, 12, false, false) == nullptr;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        for (const char* soname : kLibraries) ok = ok && CountOf(said, std::string("cannot load ") + soname) == 1;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  if (previous != nullptr) {
    setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
  } else {
    unsetenv("LD_LIBRARY_PATH");
  }
  if (folder != nullptr) {
    unsetenv("RINGLEAPER_FONT_LIBRARIES_TEST");
    delete folder;
    folder = nullptr;
  }
}

}  // namespace
