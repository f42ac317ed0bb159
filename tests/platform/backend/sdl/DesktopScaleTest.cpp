// Which whole scale the window gets from the desktop's settings: outside input that is odd
// must fall back to 1 x, never to a huge window.

#include "platform/backend/sdl/DesktopScale.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/WholeScale.h"

namespace {

// One row of the table: the three readings handed to ChooseWindowScale and the scale expected of
// them.
struct ScaleCase {
  // Becomes the end of the test's name, so gtest needs it unique and made of letters, digits and
  // underscores only.
  const char* name;
  const char* gdkScale;
  // No value and 0 both leave the choice to the resources, while 1 is an answer that beats them.
  std::optional<int> xsettings;
  // Xft.dpi counts in whole multiples of 96, rounded down: 288 gives 3, but 191.9 gives 1.
  const char* resources;
  int scale;
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, FollowsTheDesktop) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(platform::sdl::ChooseWindowScale({c.gdkScale, c.xsettings, c.resources}), c.scale);
}

// GDK_SCALE goes before XSETTINGS, and that before Xft.dpi. An unusable value passes the choice
// on: "1.5" with 192 dpi gives 2. Too large a GDK_SCALE is capped, but a dpi of 1e300 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowScale,
    ::testing::Values(
        ScaleCase{"NothingSet", "", {}, "", 1}, ScaleCase{"Dpi96", "", {}, "Xft.dpi:\t96\n", 1},
        ScaleCase{"Dpi144StaysWhole", "", {}, "Xft.dpi:\t144\n", 1},
        ScaleCase{"Dpi192", "", {}, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        ScaleCase{"Dpi288", "", {}, "Xft.dpi: 288", 3}, ScaleCase{"DpiFraction", "", {}, "Xft.dpi:\t191.9\n", 1},
        ScaleCase{"LastDpiWins", "", {}, "Xft.dpi: 96\nXft.dpi: 192\n", 2},
        ScaleCase{"OtherResourceEndingInDpi", "", {}, "Foo.Xft.dpi: 192\n", 1},
        ScaleCase{"DpiNotANumber", "", {}, "Xft.dpi: lots\n", 1}, ScaleCase{"DpiHuge", "", {}, "Xft.dpi: 1e300\n", 1},
        ScaleCase{"XSettingsBeatsDpi", "", 1, "Xft.dpi: 192\n", 1}, ScaleCase{"XSettingsTwo", "", 2, "", 2},
        ScaleCase{"XSettingsZeroIsUnset", "", 0, "Xft.dpi: 192\n", 2},
        ScaleCase{"GdkScaleBeatsAll", "3", 2, "Xft.dpi: 192\n", 3},
        ScaleCase{"GdkScaleOneBeatsDpi", "1", {}, "Xft.dpi: 192\n", 1},
        ScaleCase{"GdkScaleNotWhole", "1.5", {}, "Xft.dpi: 192\n", 2}, ScaleCase{"GdkScaleGarbage", "2x", {}, "", 1},
        ScaleCase{"GdkScaleNegative", "-2", {}, "", 1},
        ScaleCase{"GdkScaleCapped", "100", {}, "", platform::kMaxWindowScale}),
    [](const ::testing::TestParamInfo<ScaleCase>& c) { return c.param.name; });

}  // namespace
