// A test program's caches and settings are a scratch folder of its own, never the user's:
// fontconfig, a toolkit or the game itself writes there when a test draws or opens a window.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestHome.h"

namespace {

namespace fs = std::filesystem;

// Whether `path` is `folder` or lies inside it, links and dots resolved.
bool Within(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path inner = fs::weakly_canonical(path, ec);
  const fs::path outer = fs::weakly_canonical(folder, ec);
  const auto [end, at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

TEST(TestHome, HomeAndEveryUserFolderAreTheProcessesOwnScratchFolder) {
  const char* root = std::getenv(kTestHomeVariable);
  ASSERT_NE(root, nullptr);
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const fs::path userHome = user->pw_dir;
  EXPECT_FALSE(Within(root, userHome)) << root;
  EXPECT_FALSE(Within(userHome, root)) << root;
  for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    const char* value = std::getenv(name);
    ASSERT_NE(value, nullptr) << name;
    EXPECT_TRUE(Within(value, root)) << name << "=" << value;
    EXPECT_FALSE(Within(value, userHome)) << name << "=" << value;
    EXPECT_TRUE(fs::is_directory(value)) << name << "=" << value;
  }
}

}  // namespace
