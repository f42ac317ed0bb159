// The desktop's settings read beside SDL's start-up: without a server to read from (or when
// never started) the reader hands back the defaults, whatever GDK_SCALE says, as a desktop
// that cannot be reached has no scale to honour. The readings from real servers, a settings
// daemon's and the X resources' among them, are checked by .ci/real-window.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/backend/sdl/DesktopSettingsReader.h"

namespace {

void ExpectDefaults(const platform::sdl::DesktopSettings& settings) {
  const platform::DoubleClickSettings defaults;
  EXPECT_EQ(settings.scale, 1);
  EXPECT_EQ(settings.doubleClick.timeMs, defaults.timeMs);
  EXPECT_EQ(settings.doubleClick.square.cx, defaults.square.cx);
  EXPECT_EQ(settings.doubleClick.square.cy, defaults.square.cy);
}

TEST(DesktopSettingsReader, GivesTheDefaultsWithoutAServerOrWithoutAStart) {
  unsetenv("DISPLAY");
  {
    platform::sdl::CDesktopSettingsReader reader;
    reader.Start("2");
    ExpectDefaults(reader.Take());
    // A second Take has nothing left to wait for and gives the same.
    ExpectDefaults(reader.Take());
  }
  platform::sdl::CDesktopSettingsReader unstarted;
  ExpectDefaults(unstarted.Take());
  // One that goes without being asked still ends its thread.
  platform::sdl::CDesktopSettingsReader abandoned;
  abandoned.Start("");
}

}  // namespace
