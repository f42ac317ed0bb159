// FreeType and fontconfig are loaded by the first call into them, not by the dynamic loader:
// a process that draws no text never maps them, and one on a system where they cannot be
// loaded runs on without text, saying so once.
//
// Which libraries a process has mapped is only seen in a fresh process (a death test in the
// "threadsafe" style runs the test again, in a process of its own, up to its statement).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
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

// Sets a variable for the scope (the parent's; a child inherits it), or leaves it alone
// given null.
class CScopedVariable {
 public:
  CScopedVariable(const char* name, const char* value) : m_name(name), m_set(value != nullptr) {
    if (!m_set) return;
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv(name, value, 1);
  }
  ~CScopedVariable() {
    if (!m_set) return;
    if (m_had) {
      setenv(m_name, m_old.c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  CScopedVariable(const CScopedVariable&) = delete;
  CScopedVariable& operator=(const CScopedVariable&) = delete;

 private:
  const char* m_name;
  bool m_set;
  bool m_had = false;
  std::string m_old;
};

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A scratch folder made by the parent alone (a child runs the test again up to its
// statement, and sees the parent's variables); null in a child.
class CParentFolder {
 public:
  CParentFolder() {
    if (std::getenv(kChildVariable) != nullptr) return;
    m_folder = std::make_unique<CTempFolder>();
    setenv(kChildVariable, "1", 1);
  }
  ~CParentFolder() {
    if (m_folder != nullptr) unsetenv(kChildVariable);
  }
  const CTempFolder* operator->() const { return m_folder.get(); }
  bool InParent() const { return m_folder != nullptr; }
  std::string Place(const char* name) const { return m_folder->Path() + "/" + name; }

 private:
  static constexpr char kChildVariable[] = "RINGLEAPER_FONT_LIBRARIES_TEST";
  std::unique_ptr<CTempFolder> m_folder;
};

TEST(FontLibraries, AreMappedOnlyByTheFirstFontCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An empty face cache: the name below goes to fontconfig on every run.
  CParentFolder folder;
  if (folder.InParent()) {
    ASSERT_TRUE(folder->IsValid());
  }
  CScopedVariable cache("XDG_CACHE_HOME", folder.InParent() ? folder.Place("cache").c_str() : nullptr);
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
  // No face cache either: the names go to fontconfig, which must be tried too.
  CParentFolder folder;
  if (folder.InParent()) {
    ASSERT_TRUE(folder->IsValid());
    for (const char* soname : kLibraries) WriteBytes(folder.Place(soname), "not a library\n");
  }
  CScopedVariable libraries("LD_LIBRARY_PATH", folder.InParent() ? folder->Path().c_str() : nullptr);
  CScopedVariable cache("XDG_CACHE_HOME", folder.InParent() ? folder.Place("cache").c_str() : nullptr);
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
}

}  // namespace
