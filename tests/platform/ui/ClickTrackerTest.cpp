#include "platform/ui/ClickTracker.h"

#include <gtest/gtest.h>

namespace {

HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000 + n)); }

struct SecondPress {
  const char* name;
  std::uint32_t dt;
  int dx;
  int dy;
  int window;
  bool doubleClick;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const SecondPress& c, std::ostream* os) { *os << c.name; }

class ClickTrackerSecondPress : public ::testing::TestWithParam<SecondPress> {};

TEST_P(ClickTrackerSecondPress, BecomesDoubleClickOnlyWithinTimeAndSquare) {
  const SecondPress& c = GetParam();
  platform::CClickTracker tracker(500, SIZE{4, 4});
  EXPECT_FALSE(tracker.Press(Window(0), POINT{100, 100}, 10000));
  EXPECT_EQ(tracker.Press(Window(c.window), POINT{100 + c.dx, 100 + c.dy}, 10000 + c.dt), c.doubleClick);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTrackerSecondPress,
    ::testing::Values(
        SecondPress{"same_point_quickly", 100, 0, 0, 0, true}, SecondPress{"at_the_time_limit", 500, 0, 0, 0, true},
        SecondPress{"just_too_late", 501, 0, 0, 0, false}, SecondPress{"top_left_of_square", 100, -2, -2, 0, true},
        SecondPress{"last_column_inside", 100, 1, 1, 0, true}, SecondPress{"right_of_square", 100, 2, 0, 0, false},
        SecondPress{"below_square", 100, 0, 2, 0, false}, SecondPress{"left_of_square", 100, -3, 0, 0, false},
        SecondPress{"other_window", 100, 0, 0, 1, false},
        SecondPress{"clock_went_back", static_cast<std::uint32_t>(-5), 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<SecondPress>& test) { return std::string(test.param.name); });

TEST(ClickTracker, ThirdPressStartsAfreshAndAFourthPairsWithIt) {
  platform::CClickTracker tracker(500, SIZE{4, 4});
  EXPECT_FALSE(tracker.Press(Window(0), POINT{5, 5}, 1000));
  EXPECT_TRUE(tracker.Press(Window(0), POINT{5, 5}, 1100));
  EXPECT_FALSE(tracker.Press(Window(0), POINT{5, 5}, 1200));
  EXPECT_TRUE(tracker.Press(Window(0), POINT{5, 5}, 1300));
}

TEST(ClickTracker, TheSquareFollowsTheLatestSinglePress) {
  platform::CClickTracker tracker(500, SIZE{4, 4});
  EXPECT_FALSE(tracker.Press(Window(0), POINT{5, 5}, 1000));
  EXPECT_FALSE(tracker.Press(Window(0), POINT{50, 5}, 1100));  // too far: a new first press
  EXPECT_TRUE(tracker.Press(Window(0), POINT{51, 5}, 1200));
  tracker.Reset();
  EXPECT_FALSE(tracker.Press(Window(0), POINT{51, 5}, 1250));
}

}  // namespace

// A window system that judges double-clicks itself (time and rectangle): the tracker only
// keeps a pair from spanning two receivers.
TEST(ClickTracker, SystemJudgedPairsNeedTheSameReceiver) {
  platform::CClickTracker tracker(500, SIZE{4, 4});
  EXPECT_FALSE(tracker.PressJudged(Window(0), false));
  EXPECT_TRUE(tracker.PressJudged(Window(0), true));
  // The system pairs presses on one window; a pair whose first press hit another control
  // is two single presses.
  EXPECT_FALSE(tracker.PressJudged(Window(1), false));
  EXPECT_FALSE(tracker.PressJudged(Window(2), true));
  EXPECT_TRUE(tracker.PressJudged(Window(2), true));
  // A window that went away forgets the press before.
  EXPECT_FALSE(tracker.PressJudged(Window(3), false));
  tracker.Reset();
  EXPECT_FALSE(tracker.PressJudged(Window(3), true));
}
