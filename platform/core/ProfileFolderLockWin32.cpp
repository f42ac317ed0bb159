#include "platform/core/ProfileFolderLock.h"

#include <optional>
#include <utility>

#include "platform/core/ProfileFileWin32.h"
#include "platform/core/WidePath.h"

// A named system mutex per folder in place of a lock on the folder: the system drops it
// when a holder ends, however it ends.

namespace profile {

struct CFolderLock::CPlace {
  std::optional<win32::CFolderMutex> lock;
};

CFolderLock::CFolderLock(const char* fileName)
    : m_strKey(win32::FolderKey(platform::win32::ExtendedPath(platform::win32::Widen(fileName)))) {
  if (!m_strKey.empty()) m_place = std::make_unique<CPlace>();
}

CFolderLock::~CFolderLock() = default;
CFolderLock::CFolderLock(CFolderLock&& other) noexcept = default;
CFolderLock& CFolderLock::operator=(CFolderLock&& other) noexcept = default;

bool CFolderLock::Take(std::chrono::milliseconds patience) {
  if (m_place == nullptr) return false;
  m_place->lock.emplace(m_strKey, static_cast<unsigned>(patience.count()));
  return IsHeld();
}

bool CFolderLock::IsHeld() const { return m_place != nullptr && m_place->lock && m_place->lock->IsHeld(); }

}  // namespace profile
