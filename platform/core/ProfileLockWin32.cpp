#include "platform/core/ProfileLock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/core/ProfileFileWin32.h"
#include "platform/core/WidePath.h"

// The same lock as on Linux, with a named system mutex per folder in place of a lock on
// the folder: the system drops it when a holder ends, however it ends.

namespace {

constexpr unsigned kPatienceMs = 5000;

std::recursive_mutex& HolderMutex() {
  static std::recursive_mutex s_mutex;
  return s_mutex;
}

struct CHeldFolder {
  std::string key;
  profile::win32::CFolderMutex lock;  // empty when it could not be had: the holder's own
                                      // nested takes then do not wait all over again
  int depth = 0;
};

// Touched only under HolderMutex.
std::vector<CHeldFolder>& HeldFolders() {
  static std::vector<CHeldFolder> s_held;
  return s_held;
}

std::vector<CHeldFolder>::iterator FindHeld(const std::string& key) {
  std::vector<CHeldFolder>& held = HeldFolders();
  return std::find_if(held.begin(), held.end(), [&](const CHeldFolder& folder) { return folder.key == key; });
}

}  // namespace

CProfileLock::CProfileLock(LPCSTR fileName) : m_holder(HolderMutex()) {
  if (fileName == nullptr || *fileName == '\0') return;
  std::string key = profile::win32::FolderKey(platform::win32::ExtendedPath(platform::win32::Widen(fileName)));
  if (key.empty()) return;
  if (const auto held = FindHeld(key); held != HeldFolders().end()) {
    ++held->depth;
    m_bHeld = held->lock.IsHeld();
    m_strKey = std::move(key);
    return;
  }
  HeldFolders().push_back(CHeldFolder{key, profile::win32::CFolderMutex(key, kPatienceMs), 1});
  m_bHeld = HeldFolders().back().lock.IsHeld();
  m_strKey = std::move(key);
}

CProfileLock::~CProfileLock() {
  if (m_strKey.empty()) return;
  if (const auto held = FindHeld(m_strKey); held != HeldFolders().end() && --held->depth == 0) HeldFolders().erase(held);
}
