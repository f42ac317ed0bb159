// The desktop's settings: without a server to read from the reader hands back the defaults,
// whatever GDK_SCALE says, as a desktop that cannot be reached has no scale to honour. The readings from real servers,
// a settings daemon's and the X resources' among them, are checked by .ci/real-window.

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

TEST(DesktopSettingsReader, GivesTheDefaultsWithoutAServer) {
  unsetenv("DISPLAY");
  ExpectDefaults(platform::sdl::ReadDesktopSettings("2"));
}

}  // namespace
