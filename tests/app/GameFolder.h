#pragma once
// A scratch folder that is the process's current directory for one run of the game, with
// the Setting.ini helpers the end-to-end tests share.

#include <dirent.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

class CGameFolder {
 public:
  CGameFolder() : m_current(m_folder.Path()) {}

  bool IsReady() const { return m_folder.IsValid() && m_current.Entered(); }
  std::string IniPath() const { return m_folder.File("Setting.ini"); }
  void WriteIni(const std::string& bytes) const { WriteBytes(IniPath(), bytes); }
  std::string ReadIni() const { return ReadBytes(IniPath()); }

 private:
  CTempFolder m_folder;
  CCurrentFolder m_current;
};

// The threads of this process: a worker that outlived the dialog would show here.
inline int CountThreads() {
  int n = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir)) n += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(dir);
  }
  return n;
}

// The thread count once it has come down to `expected`, or what it is after a second. A
// joined thread is gone for the program at once but leaves /proc a moment later, so a
// count taken right after a join may still see it.
inline int CountThreadsSettlingTo(int expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int n = CountThreads();
  while (n > expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    n = CountThreads();
  }
  return n;
}

// The thread count once two looks 10 ms apart agree (at most a second): the count to
// compare with later, free of a thread that was joined just before.
inline int CountThreadsOnceSteady() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int n = CountThreads();
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int again = CountThreads();
    if (again == n) break;
    n = again;
  }
  return n;
}
