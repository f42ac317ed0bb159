#include "platform/core/ProfileFolderLock.h"

#include <optional>
#include <utility>

#include "platform/core/ProfileFile.h"

namespace profile {

struct CFolderLock::CPlace {
  ProfileFile target;
  FileHandle lock;
};

CFolderLock::CFolderLock(const char* fileName) {
  const std::optional<ProfileFile> place = ProfileFile::Open(fileName);
  if (!place) return;
  // The folder the write lands in: a link to the file leads the same way for every copy.
  std::optional<ProfileFile> target = place->FollowLinks();
  if (!target) return;
  m_strKey = target->FolderKey();
  if (!m_strKey.empty()) m_place = std::make_unique<CPlace>(CPlace{std::move(*target), FileHandle()});
}

CFolderLock::~CFolderLock() = default;
CFolderLock::CFolderLock(CFolderLock&& other) noexcept = default;
CFolderLock& CFolderLock::operator=(CFolderLock&& other) noexcept = default;

bool CFolderLock::Take(std::chrono::milliseconds patience) {
  if (m_place == nullptr) return false;
  if (std::optional<FileHandle> lock = m_place->target.LockFolder(patience)) m_place->lock = std::move(*lock);
  return IsHeld();
}

bool CFolderLock::IsHeld() const { return m_place != nullptr && m_place->lock.IsOpen(); }

}  // namespace profile
