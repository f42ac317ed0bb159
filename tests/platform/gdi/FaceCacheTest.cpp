// The face cache: a start whose font configuration is as it was answers the game's face
// names without loading the configuration, and gets the very files fontconfig gave; any
// change the cache cannot vouch for sends the names to fontconfig again.
//
// The font engine is one per process, so every start is a process of its own (a death test
// in the "threadsafe" style runs the test again in a fresh process up to its statement).
// The folders are the parent's: the parent names them in a variable the children inherit.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FontEngine.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr char kFolderVariable[] = "RINGLEAPER_FACE_CACHE_TEST_FOLDER";
constexpr char kFileVariable[] = "RINGLEAPER_FACE_CACHE_TEST_FILE";

// Resolves the dialog face and the label face in this process; exits 0 when the answers are
// the expected files and the configuration was loaded exactly when `loads` says.
void Start(bool loads, const std::string& expectedDialogFile) {
  const std::string dialog = platform::ResolveFaceFile(platform::kDialogFontFace);
  const std::string label = platform::ResolveFaceFile("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  // fontconfig is loaded on its first call: a start the cache answers never maps it.
  void* fontconfig = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
  const bool ok = !dialog.empty() && !label.empty() && (fontconfig != nullptr) == loads &&
                  (expectedDialogFile.empty() || dialog == expectedDialogFile);
  std::exit(ok ? 0 : 1);
}

TEST(FaceCache, AnUnchangedConfigurationIsNotLoadedAgainAndAnyChangeLoadsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Only the parent changes files; a child only looks, at the state the parent left.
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
  unsetenv("FONTCONFIG_FILE");
  unsetenv("FONTCONFIG_PATH");
  unsetenv("FONTCONFIG_SYSROOT");
  if (parent) {
    setenv(kFileVariable, platform::ResolveFaceFile(platform::kDialogFontFace).c_str(), 1);
    // This process has loaded the configuration now; the cache file is the children's.
    std::filesystem::remove_all(root + "/cache");
  }
  const std::string dialogFile = std::getenv(kFileVariable);
  ASSERT_FALSE(dialogFile.empty());

  EXPECT_EXIT(Start(true, dialogFile), testing::ExitedWithCode(0), "") << "a first start";
  EXPECT_EXIT(Start(false, dialogFile), testing::ExitedWithCode(0), "") << "an unchanged start";

  // A font folder of the user's own appears.
  if (parent) std::filesystem::create_directories(root + "/data/fonts");
  EXPECT_EXIT(Start(true, dialogFile), testing::ExitedWithCode(0), "") << "a new font folder";
  EXPECT_EXIT(Start(false, dialogFile), testing::ExitedWithCode(0), "") << "after it";

  // A cache file that is not one of ours, or was cut short.
  for (const char* bytes : {"garbage\n", "ringleaper-faces 1\n"}) {
    if (parent) {
      for (const auto& entry : std::filesystem::directory_iterator(root + "/cache/ringleaper")) {
        WriteBytes(entry.path().string(), bytes);
      }
    }
    EXPECT_EXIT(Start(true, dialogFile), testing::ExitedWithCode(0), "") << "a broken file: " << bytes;
  }

  // fontconfig pointed elsewhere: the cache is neither trusted nor written.
  setenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf", 1);
  EXPECT_EXIT(Start(true, ""), testing::ExitedWithCode(0), "") << "FONTCONFIG_FILE set";
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EXIT(Start(false, dialogFile), testing::ExitedWithCode(0), "") << "unset again";

  if (parent) {
    unsetenv(kFolderVariable);
    unsetenv(kFileVariable);
    delete folder;
    folder = nullptr;
  }
}

}  // namespace
