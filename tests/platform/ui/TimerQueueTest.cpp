// The timer queue on its own, where the loop's tests cannot reach: the clock wrapping round
// its 32 bits, and a WM_TIMER that outlives its timer.

#include <gtest/gtest.h>

#include "platform/ui/Messages.h"
#include "platform/ui/TimerQueue.h"

namespace {

using platform::CTimerQueue;

const HWND kWindow = reinterpret_cast<HWND>(0x10);

TEST(TimerQueue, CountsAcrossTheClockWrappingRound) {
  CTimerQueue timers;
  const std::uint32_t start = 0xFFFFFF00u;
  timers.Set(kWindow, 1, 0x200, nullptr, start);
  EXPECT_EQ(timers.MillisToNext(start), 0x200);
  EXPECT_EQ(timers.MillisToNext(0x50), 0xB0);  // 0x150 after the wrap
  MSG msg;
  EXPECT_FALSE(timers.TakeDue(0xFF, msg));
  ASSERT_TRUE(timers.TakeDue(0x100, msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(msg.time, 0x100u);
}

TEST(TimerQueue, OneMessageWaitsAtATimeAndALateTickCountsFromWhenItFired) {
  CTimerQueue timers;
  timers.Set(kWindow, 7, 100, nullptr, 0);
  MSG msg;
  ASSERT_TRUE(timers.TakeDue(1000, msg));
  // Its message waits: nothing more to fire, nothing to wait for.
  EXPECT_FALSE(timers.TakeDue(5000, msg));
  EXPECT_EQ(timers.MillisToNext(5000), -1);
  EXPECT_TRUE(timers.Delivered(msg));
  EXPECT_EQ(timers.MillisToNext(1050), 50);
}

TEST(TimerQueue, AMessageOfAKilledTimerIsDropped) {
  CTimerQueue timers;
  timers.Set(kWindow, 7, 10, nullptr, 0);
  timers.Set(kWindow, 8, 10, nullptr, 0);
  MSG msg;
  ASSERT_TRUE(timers.TakeDue(10, msg));
  EXPECT_TRUE(timers.Kill(kWindow, msg.wParam));
  EXPECT_FALSE(timers.Kill(kWindow, msg.wParam));
  EXPECT_FALSE(timers.Delivered(msg));
  timers.KillAll(kWindow);
  EXPECT_EQ(timers.MillisToNext(10), -1);
}

}  // namespace
