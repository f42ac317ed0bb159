#pragma once
// The file side of the profile store on Windows: one settings file named by its extended
// path (no MAX_PATH limit). Replacing it is atomic: the new contents go into a fresh file
// beside it, flushed to the disk, and that file is renamed over the old one with
// write-through, so a crash, a kill or a full disk leaves the old file or the new one.
// Plain C++ types only, like WidePath.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profile::win32 {

// What stands at the file's place: a file's bytes and attributes, or nothing yet. `path`
// is where a write lands: the final target when the name is a link.
struct FileState {
  bool exists = false;
  std::string contents;
  std::uint32_t attributes = 0;
  std::wstring path;
};

// Nothing when the file cannot be read as a settings file: a folder or device of that
// name, no access, or held by another program without sharing for longer than a moment.
std::optional<FileState> ReadSettingsFile(const std::wstring& path);

// Refuses, leaving everything as it was, when the file is read-only, the folder takes no
// new file, or another program keeps the file from being replaced.
bool ReplaceSettingsFile(const FileState& old, std::string_view contents);

// What names the folder a write to path lands in, the same for every path that leads there
// (case, links, "/" or "\\"); empty when the folder cannot be reached.
std::string FolderKey(const std::wstring& path);

// A lock on one folder's settings file shared by every process of the session: a named
// system mutex, which the system lets go of when its holder ends, however it ends.
class CFolderMutex {
 public:
  // Waits up to patienceMs; an empty object (IsHeld false) when it could not be had.
  CFolderMutex(const std::string& key, unsigned patienceMs);
  ~CFolderMutex();
  CFolderMutex(CFolderMutex&& other) noexcept;
  CFolderMutex& operator=(CFolderMutex&& other) noexcept;
  CFolderMutex(const CFolderMutex&) = delete;
  CFolderMutex& operator=(const CFolderMutex&) = delete;
  bool IsHeld() const { return m_handle != nullptr; }

 private:
  void* m_handle = nullptr;
};

}  // namespace profile::win32
