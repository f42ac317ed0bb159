// The window manager gets every image of the game's icon, so a task bar or switcher shows a
// drawn image at its size (16, 32, 48 pixels) rather than one scaled from 32.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameApp.h"
#include "platform/core/Resources.h"
#include "platform/gdi/Icon.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

TEST(WindowIcon, TheMainWindowHandsOverEveryImageOfTheIcon) {
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  std::vector<int> wanted;
  const HICON icon = LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), ResourceType::GroupIcon),
                               MAKEINTRESOURCE(IDR_MAINFRAME));
  for (const platform::IconImage& image : platform::GetIconImages(icon)) {
    wanted.push_back(image.width);
  }
  ASSERT_GE(wanted.size(), 2u) << "the icon resource should hold several sizes";

  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([&wanted] {
    const CGameView view = CGameView::Take();
    EXPECT_EQ(view.Window()->IconWidths(), wanted);
    view.Click(CGameView::Centre(view.m_rcExit));
  });
  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted());
}

}  // namespace
