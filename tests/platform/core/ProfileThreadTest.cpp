#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Profile.h"
#include "tests/support/TempFolder.h"

namespace {

// Threads writing different keys of one file must not lose each other's keys: each write
// reads the whole file and replaces it, so two at once would drop one of them.
TEST(ProfileThreads, ConcurrentWritersKeepEveryKey) {
  CTempFolder folder;
  const std::string path = folder.File("Setting.ini");
  constexpr int kThreads = 4;
  constexpr int kWrites = 25;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&path, t] {
      const std::string key = "Key" + std::to_string(t);
      for (int i = 0; i < kWrites; ++i) {
        char buffer[400];
        GetPrivateProfileStringA("Param", key.c_str(), "", buffer, sizeof buffer, path.c_str());
        WritePrivateProfileStringA("Param", key.c_str(), std::to_string(i).c_str(), path.c_str());
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int t = 0; t < kThreads; ++t) {
    char buffer[400];
    GetPrivateProfileStringA("Param", ("Key" + std::to_string(t)).c_str(), "", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, std::to_string(kWrites - 1).c_str()) << "Key" << t;
  }
  EXPECT_EQ(folder.List(), std::vector<std::string>{"Setting.ini"});
}

}  // namespace
