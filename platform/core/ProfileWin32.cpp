#include "platform/core/Profile.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ProfileContents.h"
#include "platform/core/ProfileFileWin32.h"
#include "platform/core/ProfileLock.h"
#include "platform/core/ProfileText.h"
#include "platform/core/WidePath.h"

// The same store as on Linux (the text rules of ProfileText.h); the file is the system's.
// Names come as UTF-8, as GetCurrentDirectoryA gives them on Windows.

namespace {

std::mutex& ProfileMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}

// The extended path of a settings file; empty for a name that names no file.
std::wstring FilePath(LPCSTR fileName) {
  const std::string_view name(fileName);
  if (name.empty() || name.back() == '/' || name.back() == '\\') return {};
  return platform::win32::ExtendedPath(platform::win32::Widen(name));
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName) {
  if (returned == nullptr || size == 0) return 0;
  std::optional<profile::win32::FileState> file;
  if (section != nullptr && key != nullptr && fileName != nullptr) {
    if (const std::wstring path = FilePath(fileName); !path.empty()) {
      std::lock_guard<std::mutex> lock(ProfileMutex());
      file = profile::win32::ReadSettingsFile(path);
    }
  }
  const std::string* contents = file && file->exists ? &file->contents : nullptr;
  return static_cast<DWORD>(profile::CopyValue(contents, section, key, defaultValue, returned, size));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || value == nullptr || fileName == nullptr) return FALSE;
  if (!profile::IsWritable(section, key, value)) return FALSE;
  const std::wstring path = FilePath(fileName);
  if (path.empty()) return FALSE;

  // Another process may be writing the same file: without the file lock one of two
  // writes would be lost, each having read the file before the other replaced it.
  const CProfileLock fileLock(fileName);
  std::lock_guard<std::mutex> lock(ProfileMutex());
  // Nothing is ever written over a file that could not be read: it would be lost.
  const std::optional<profile::win32::FileState> old = profile::win32::ReadSettingsFile(path);
  if (!old) return FALSE;
  const std::optional<std::string> contents = profile::WithValue(old->contents, section, key, value);
  if (!contents) return FALSE;
  return profile::win32::ReplaceSettingsFile(*old, *contents) ? TRUE : FALSE;
}
