#include "platform/core/ProfileLock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/ProfileFile.h"

namespace {

// A save waits this long for another copy's save, which takes milliseconds.
constexpr std::chrono::seconds kPatience{5};

// Held by a thread for as long as it holds any settings file; taking it again is how the
// holder's own profile writes get through. Between the threads of one process it is the
// whole lock: the folder lock below excludes other processes.
std::recursive_mutex& HolderMutex() {
  static std::recursive_mutex s_mutex;
  return s_mutex;
}

struct CHeldFolder {
  std::string key;
  profile::FileHandle lock;  // closed when the folder could not be held: the holder's own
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
  return std::find_if(held.begin(), held.end(), [&](const CHeldFolder& folder) { return folder.key == key; });
}

}  // namespace

CProfileLock::CProfileLock(LPCSTR fileName) : m_holder(HolderMutex()) {
  if (fileName == nullptr || *fileName == '\0') return;
  const std::optional<profile::ProfileFile> place = profile::ProfileFile::Open(fileName);
  if (!place) return;
  // The folder the write lands in: a link to the file leads the same way for every copy.
  const std::optional<profile::ProfileFile> target = place->FollowLinks();
  if (!target) return;
  std::string key = target->FolderKey();
  if (key.empty()) return;
  if (const auto held = FindHeld(key); held != HeldFolders().end()) {
    ++held->depth;
    m_bHeld = held->lock.IsOpen();
    m_strKey = std::move(key);
    return;
  }
  std::optional<profile::FileHandle> lock = target->LockFolder(kPatience);
  HeldFolders().push_back(CHeldFolder{key, lock ? std::move(*lock) : profile::FileHandle(), 1});
  m_bHeld = HeldFolders().back().lock.IsOpen();
  m_strKey = std::move(key);
}

CProfileLock::~CProfileLock() {
  if (m_strKey.empty()) return;
  if (const auto held = FindHeld(m_strKey); held != HeldFolders().end() && --held->depth == 0) HeldFolders().erase(held);
}
