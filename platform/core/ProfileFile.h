#pragma once
// The file side of the profile store: reading a settings file whole, and replacing it so
// that a crash, a kill or a full disk leaves either the old file or the new one, never a
// mix, a stub or nothing.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// What stands at a path: a regular file's bytes and its owner and mode.
struct FileState {
  bool exists = false;
  std::string contents;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// The file at path. Nothing when it cannot be read as a settings file: unreadable, not a
// regular file (a folder, a pipe, a device). A missing file is an existing state with
// exists false.
std::optional<FileState> ReadProfileFile(const std::string& path);

// The file a write to path lands in: symlinks followed to their final target (which need
// not exist yet), so that the link itself survives the replace. Nothing on a link loop.
std::optional<std::string> ResolveProfileTarget(const std::string& path);

// Writes contents into a fresh file beside target, flushes it to the disk and renames it
// over target. Refuses, leaving everything as it was, when target or its folder is
// read-only (by the owner's write bit, as the classic read-only attribute, or by access
// rights). The replaced file keeps its mode and, where allowed, its owner.
bool ReplaceProfileFile(const std::string& target, const FileState& old, std::string_view contents);

}  // namespace profile
