// The game on a machine where the font configuration knows no font at all: it says which
// face it could not find, in one line each on stderr, and still plays.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

// The font engine loads its configuration once per process, so this runs in a process of
// its own, which sees only the empty configuration.
TEST(NoFont, NamesTheMissingFaceOnStderrAndTheStageStillPlays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto playWithoutFonts = [] {
    CGameFolder folder;
    const std::string conf = folder.IniPath() + ".fonts.conf";
    WriteBytes(conf, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    CGameScript script;
    script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.Click(CGameView::Centre(view.m_rcStart));
    });
    script.WaitFor("stage 1", [] { return CGameView::Take().ShowsPlay() && CGameView::Take().HasPiece(2, 2); });
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.DoubleClick(view.JumpPoint(2, 2, CGameView::Way::Up));
    });
    script.WaitFor("the first jump", [] { return CGameView::Take().HasPiece(2, 0); });
    script.Do([] {
      const CGameView view = CGameView::Take();
      view.DoubleClick(view.JumpPoint(1, 0, CGameView::Way::Right));
    });
    script.WaitFor("the stage to be cleared", [] { return CGameView::Take().HasPiece(3, 0); });
    script.Wait(300);
    script.Do([] { CGameView::Take().Key(VK_ESCAPE); });
    testing::internal::CaptureStderr();
    const int code = AfxWinMain();
    const std::string said = testing::internal::GetCapturedStderr();
    std::fputs(said.c_str(), stderr);
    const bool played = code == 0 && !script.Aborted() && folder.ReadIni().find("Stage=1") != std::string::npos;
    std::exit(played ? 0 : 1);
  };
  // The dialog font, "ＭＳ Ｐゴシック", is the first face the game asks for.
  EXPECT_EXIT(playWithoutFonts(), testing::ExitedWithCode(0),
              "no font found for the face \"\xEF\xBC\xAD\xEF\xBC\xB3 "
              "\xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF\"");
}

}  // namespace
