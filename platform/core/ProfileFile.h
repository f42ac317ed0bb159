#pragma once
// The file side of the profile store: one settings file, named within a folder that is
// held open, so that a path of any length works (the kernel refuses whole paths longer
// than PATH_MAX, but not a walk of them) and every step acts on the same folder.
// Replacing the file is atomic: a crash, a kill or a full disk leaves either the old
// file or the new one, never a mix, a stub or nothing.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ProfileFileHandle.h"

namespace profile {

// What stands at the file's place: a regular file's bytes, owner and mode, or nothing yet.
struct FileState {
  bool exists = false;
  std::string contents;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

class ProfileFile {
 public:
  // The file at path; nothing when its folder cannot be reached or the path names no file.
  static std::optional<ProfileFile> Open(const std::string& path);

  // The file a write lands in: symlinks followed to their final target (which need not
  // exist yet), so that a replace keeps the links. Nothing on a link loop.
  std::optional<ProfileFile> FollowLinks() const;

  // The file's state. Nothing when it cannot be read as a settings file: unreadable, or
  // not a regular file (a folder, a pipe, a device).
  std::optional<FileState> Read() const;

  // Writes contents into a fresh file beside this one, flushes it to the disk and renames
  // it over this one. Refuses, leaving everything as it was, when the file or its folder is
  // read-only: by the owner's write bit, as the classic read-only attribute, or by the
  // access rights. The new file keeps the old one's mode and, where allowed, its owner.
  // Fresh files that earlier writers of this file left behind when they were killed are
  // removed first (see SweepLeftovers).
  bool Replace(const FileState& old, std::string_view contents) const;

  // Names the folder the same way whichever path led to it.
  std::string FolderKey() const;

  // Holds the folder against the writers of other processes until the handle is closed
  // (the folder, not the file: a replace gives the file a new identity). Waits up to
  // patience for a writer that holds it; nothing when the folder cannot be held.
  std::optional<FileHandle> LockFolder(std::chrono::milliseconds patience) const;

 private:
  ProfileFile(FileHandle folder, std::string name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

  FileHandle m_folder;
  std::string m_name;
};

}  // namespace profile
