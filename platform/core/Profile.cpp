#include "platform/core/Profile.h"

#include <mutex>
#include <string>

#include "platform/core/ProfileContents.h"
#include "platform/core/ProfileFile.h"
#include "platform/core/ProfileLock.h"
#include "platform/core/ProfileText.h"

namespace {

// The classic store serialises its callers; so does this one, which also keeps two
// threads of the process from losing each other's writes to one file.
std::mutex& ProfileMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName) {
  if (returned == nullptr || size == 0) return 0;
  std::optional<profile::FileState> file;
  if (section != nullptr && key != nullptr && fileName != nullptr && *fileName != '\0') {
    {
      std::lock_guard<std::mutex> lock(ProfileMutex());
      if (const auto place = profile::ProfileFile::Open(fileName)) file = place->Read();
    }
  }
  const std::string* contents = file && file->exists ? &file->contents : nullptr;
  return static_cast<DWORD>(profile::CopyValue(contents, section, key, defaultValue, returned, size));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || value == nullptr || fileName == nullptr || *fileName == '\0')
    return FALSE;
  if (!profile::IsWritable(section, key, value)) return FALSE;

  // Another process may be writing the same file: without the file lock one of two
  // writes would be lost, each having read the file before the other replaced it.
  const CProfileLock fileLock(fileName);
  std::lock_guard<std::mutex> lock(ProfileMutex());
  const std::optional<profile::ProfileFile> place = profile::ProfileFile::Open(fileName);
  if (!place) return FALSE;
  const std::optional<profile::ProfileFile> target = place->FollowLinks();
  if (!target) return FALSE;
  // Nothing is ever written over a file that could not be read: it would be lost.
  const std::optional<profile::FileState> old = target->Read();
  if (!old) return FALSE;
  const std::optional<std::string> contents = profile::WithValue(old->contents, section, key, value);
  if (!contents) return FALSE;
  return target->Replace(*old, *contents) ? TRUE : FALSE;
}
