/*
 * Checks GetCurrentDirectoryA against the real working directory. With too small a buffer it
 * returns the size needed, terminator included; on success it returns the length without the
 * terminator, and 0 when the directory is gone. Each test enters a scratch folder first, as the
 * working directory is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/CurrentDirectory.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(CurrentDirectory, ClassicBufferProtocol) {
  CTempFolder folder;
  CCurrentFolder inside(folder.Path());
  ASSERT_TRUE(inside.Entered());
  char real[4096];
  ASSERT_NE(::getcwd(real, sizeof real), nullptr);
  const DWORD length = static_cast<DWORD>(std::strlen(real));

  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
  char buffer[4096];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetCurrentDirectoryA(length, buffer), length + 1);  // one short: the terminator does not fit
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer), length);
  EXPECT_STREQ(buffer, real);
  EXPECT_EQ(buffer[length + 1], '#');
}

TEST(CurrentDirectory, LongerThanTheClassicLimit) {
  CTempFolder folder;
  std::string deep = folder.Path();
  const std::string part(100, 'd');
  for (int i = 0; i < 45; ++i) deep += "/" + part;  // well past both 260 and PATH_MAX
  CCurrentFolder inside(folder.Path());
  ASSERT_TRUE(inside.Entered());
  // The path grows by 45 * 101 = 4545 characters, too long for one system call, so it is made and
  // entered one folder at a time.
  for (int i = 0; i < 45; ++i) {
    ASSERT_EQ(::mkdir(part.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(part.c_str()), 0);
  }
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  ASSERT_GT(needed, 4096u);
  std::string buffer(needed, '\0');
  EXPECT_EQ(GetCurrentDirectoryA(needed, buffer.data()), needed - 1);
  EXPECT_EQ(buffer.c_str(), deep);
}

TEST(CurrentDirectory, RemovedDirectoryReportsNothing) {
  CTempFolder folder;
  const std::string gone = folder.File("gone");
  ASSERT_EQ(::mkdir(gone.c_str(), 0700), 0);
  CCurrentFolder inside(gone);
  ASSERT_TRUE(inside.Entered());
  // Linux lets a process remove the directory it stands in; after that no path leads to it.
  ASSERT_EQ(::rmdir(gone.c_str()), 0);
  char buffer[512];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 0u);
}

}  // namespace
