// The main of every test program: the tests run with a home of their own. Whatever a test
// makes draw text or open a window may write where a user's program writes (fontconfig's
// cache under XDG_CACHE_HOME, a toolkit's settings under HOME): in a test that is a scratch
// folder of the process, removed at the end, never the real user's folders.
//
// A death test in the "threadsafe" style runs the program again, and that child must stay
// in its parent's folders (it sees them through the variables it inherits): only the first
// process of a run makes and removes the folder.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/TestHome.h"

namespace {

void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

// Points the process at a folder of its own for as long as it lives.
class CTestHome {
 public:
  CTestHome() {
    if (std::getenv(kTestHomeVariable) != nullptr) return;  // a death test's child
    m_folder = std::make_unique<CTempFolder>();
    if (!m_folder->IsValid()) return;
    const std::string root = m_folder->Path();
    // The X server's cookie is found through HOME when nothing names it.
    const char* home = std::getenv("HOME");
    if (std::getenv("XAUTHORITY") == nullptr && home != nullptr && *home != '\0') {
      Set("XAUTHORITY", std::string(home) + "/.Xauthority");
    }
    for (const char* name : {"home", "cache", "config", "data", "state"}) {
      std::filesystem::create_directory(root + "/" + name);
    }
    Set("HOME", root + "/home");
    Set("XDG_CACHE_HOME", root + "/cache");
    Set("XDG_CONFIG_HOME", root + "/config");
    Set("XDG_DATA_HOME", root + "/data");
    Set("XDG_STATE_HOME", root + "/state");
    Set(kTestHomeVariable, root);
  }
  CTestHome(const CTestHome&) = delete;
  CTestHome& operator=(const CTestHome&) = delete;
  bool Ready() const { return m_folder == nullptr || m_folder->IsValid(); }

 private:
  std::unique_ptr<CTempFolder> m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  const CTestHome home;
  testing::InitGoogleTest(&argc, argv);
  if (!home.Ready()) {
    std::fputs("no scratch folder for the tests' home; nothing is run\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
