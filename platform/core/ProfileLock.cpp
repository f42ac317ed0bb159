#include "platform/core/ProfileLock.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/core/ProfileFolderLock.h"

namespace {

// A save waits this long for another copy's save, which takes milliseconds; a copy that
// holds the file longer is stuck, and the exit of this one must not look stuck with it.
constexpr std::chrono::seconds kPatience{1};

// Held by a thread for as long as it holds any settings file; taking it again is how the
// holder's own profile writes get through. Between the threads of one process it is the
// whole lock: the folder lock excludes other processes.
std::recursive_mutex& HolderMutex() {
  static std::recursive_mutex s_mutex;
  return s_mutex;
}

struct CHeldFolder {
  profile::CFolderLock lock;  // not held when it could not be had: the holder's own
                              // nested takes then do not wait all over again
  int depth = 0;
};

// The folders this process's holder has taken; touched only under HolderMutex.
std::vector<CHeldFolder>& HeldFolders() {
  static std::vector<CHeldFolder> s_held;
  return s_held;
}

std::vector<CHeldFolder>::iterator FindHeld(const std::string& key) {
  std::vector<CHeldFolder>& held = HeldFolders();
  return std::find_if(held.begin(), held.end(), [&](const CHeldFolder& folder) { return folder.lock.Key() == key; });
}

}  // namespace

CProfileLock::CProfileLock(LPCSTR fileName) : m_holder(HolderMutex()) {
  if (fileName == nullptr || *fileName == '\0') return;
  profile::CFolderLock folder(fileName);
  if (folder.Key().empty()) return;
  auto held = FindHeld(folder.Key());
  if (held == HeldFolders().end()) {
    folder.Take(kPatience);
    HeldFolders().push_back(CHeldFolder{std::move(folder), 0});
    held = std::prev(HeldFolders().end());
  }
  ++held->depth;
  m_bHeld = held->lock.IsHeld();
  m_strKey = held->lock.Key();
}

CProfileLock::~CProfileLock() {
  if (m_strKey.empty()) return;
  if (const auto held = FindHeld(m_strKey); held != HeldFolders().end() && --held->depth == 0)
    HeldFolders().erase(held);
}
