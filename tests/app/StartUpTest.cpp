// The game started through the platform's entry routine, as main() starts it: a first run
// in a folder without Setting.ini, and a start without a screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

TEST(StartUp, FirstRunOpensStageOneAndCreatesTheSettingsFileOnExit) {
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([&folder] {
    const CGameView view = CGameView::Take();
    EXPECT_TRUE(view.Control(IDC_STAGE1)->IsWindowEnabled());
    EXPECT_FALSE(view.Control(IDC_STAGE1 + 1)->IsWindowEnabled());
    // Nothing is written before the game ends.
    EXPECT_FALSE(std::filesystem::exists(folder.IniPath()));
    view.Key(VK_ESCAPE);
  });
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_FALSE(script.Aborted());
  const std::string ini = folder.ReadIni();
  EXPECT_NE(ini.find("[Param]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Stage=0"), std::string::npos) << ini;
}

// The screen is connected once per process, so this runs in a process of its own.
TEST(StartUp, WithoutAScreenSaysSoInOneLineAndEndsWithAnError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto startWithoutScreen = [] {
    CGameFolder folder;
    const std::string before = "[Param]\nStage=3  ; kept\n";
    folder.WriteIni(before);
    CGameScript script;
    script.Do([] { std::fputs("a window came up\n", stderr); });
    script.Screen().FailOpenWith("no display (DISPLAY is not set)");
    testing::internal::CaptureStderr();
    const int code = AfxWinMain();
    const std::string said = testing::internal::GetCapturedStderr();
    std::fputs(said.c_str(), stderr);
    const bool oneLine = !said.empty() && said.find('\n') == said.size() - 1;
    const bool reason = said.find("no display") != std::string::npos;
    // The game never ran, so the file is as it was.
    const bool untouched = folder.ReadIni() == before;
    std::exit(code != 0 && oneLine && reason && untouched ? 0 : 1);
  };
  EXPECT_EXIT(startWithoutScreen(), testing::ExitedWithCode(0), "");
}

}  // namespace
