/*
 * Checks the state a panel keeps for its dialog: the board rectangle and caption, the button
 * rectangles, and the hover flags that follow from them. SetRect lays out the cells, while the hit
 * tests and UpdateHover compare a point with the button rectangles, which the fixture fills in
 * directly.
 */
#include "display/GridPanel.h"

#include <gtest/gtest.h>

namespace {

// Draw does nothing, so the panel can be tested without a device context.
class CTestPanel : public CGridPanel {
 public:
  CTestPanel() : CGridPanel(5, 5) {}
  void Draw(CDC*, CString) override {}
};

TEST(Panel, StartsOnTheTitleScreenWithEverythingEmpty) {
  CTestPanel panel;
  EXPECT_EQ(panel.m_rcBoard, RECT{});
  EXPECT_EQ(panel.m_rcStop, RECT{});
  EXPECT_FALSE(panel.m_bPlaying);
  EXPECT_TRUE(panel.m_strCaption.IsEmpty());
  EXPECT_TRUE(panel.m_bRebuildBoardBuffer);
  EXPECT_TRUE(panel.m_bRebuildStopBuffer);
  EXPECT_EQ(panel.GetGridCell(0, 0), RECT{}) << "no cells before SetRect";
  // Before the dialog sets the rectangles nothing is hit and nothing hovers.
  for (POINT pt : {POINT{0, 0}, POINT{10, 10}, POINT{-5, 3}}) {
    // An empty rectangle holds no point, not even its own corner: 0 <= x < 0 is never true.
    EXPECT_FALSE(panel.HitStart(pt));
    EXPECT_FALSE(panel.HitStop(pt));
    EXPECT_FALSE(panel.HitExit(pt));
    EXPECT_FALSE(panel.UpdateHover(pt));
  }
}

TEST(Panel, SetRectThroughTheBaseLaysTheGridOut) {
  CTestPanel panel;
  CPanel& base = panel;
  // Made through CPanel, the call must still reach the grid's layout: 4 * 62.6 is cut to 250, so
  // the last cell starts at 10 + 250 = 260.
  base.SetRect(RECT{10, 20, 323, 333});
  EXPECT_EQ(panel.m_rcBoard, (RECT{10, 20, 323, 333}));
  EXPECT_EQ(panel.GetGridCell(4, 4), (RECT{260, 270, 322, 332}));
  panel.SetCaption("Ringleaper");
  EXPECT_EQ(panel.m_strCaption, "Ringleaper");
}

class PanelHoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_panel.m_rcStart = RECT{10, 10, 50, 30};
    m_panel.m_rcStop = RECT{100, 10, 140, 30};
    m_panel.m_rcExit = RECT{10, 40, 50, 60};
  }
  CTestPanel m_panel;
};

TEST_F(PanelHoverTest, ReportsOnlyChanges) {
  EXPECT_FALSE(m_panel.UpdateHover(POINT{0, 0}));
  EXPECT_TRUE(m_panel.UpdateHover(POINT{20, 20})) << "into Start";
  EXPECT_TRUE(m_panel.m_bHoverStart);
  EXPECT_FALSE(m_panel.UpdateHover(POINT{30, 25})) << "still inside Start";
  EXPECT_TRUE(m_panel.UpdateHover(POINT{20, 45})) << "Start to Exit at once";
  EXPECT_FALSE(m_panel.m_bHoverStart);
  EXPECT_TRUE(m_panel.m_bHoverExit);
  EXPECT_TRUE(m_panel.UpdateHover(POINT{0, 0})) << "out of every button";
  EXPECT_FALSE(m_panel.m_bHoverExit);
}

TEST_F(PanelHoverTest, StopHoversOnTheTitleScreenToo) {
  ASSERT_FALSE(m_panel.m_bPlaying);
  EXPECT_TRUE(m_panel.UpdateHover(POINT{120, 20}));
  EXPECT_TRUE(m_panel.m_bHoverStop);
  EXPECT_TRUE(m_panel.HitStop(POINT{120, 20}));
}

TEST_F(PanelHoverTest, RightAndBottomEdgesAreOutside) {
  struct Case {
    POINT pt;
    BOOL inside;
  };
  const Case cases[] = {{{10, 10}, TRUE}, {{49, 29}, TRUE}, {{50, 20}, FALSE}, {{20, 30}, FALSE}, {{9, 20}, FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_panel.HitStart(c.pt), c.inside) << c.pt.x << "," << c.pt.y;
    // The flag is checked and not the return value, which reports changes only: {49, 29} is inside
    // but comes after {10, 10}, so nothing changes there.
    m_panel.UpdateHover(c.pt);
    EXPECT_EQ(m_panel.m_bHoverStart, c.inside) << c.pt.x << "," << c.pt.y;
  }
}

}  // namespace
