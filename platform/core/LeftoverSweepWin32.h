#pragma once
// A save that is killed halfway leaves its temporary file beside the settings file. The
// next save sweeps such leftovers away, as on Linux: only names exactly as a writer of
// this store gives them for this file, plain files of the user's own, whose writer's
// process is gone or which are older than any save takes. Nothing else is touched.
// Plain C++ types only, like ProfileFileWin32.h.

#include <optional>
#include <string>
#include <string_view>

namespace profile::win32 {

// Longer names are cut in temporary names, so a cut name could be another file's.
constexpr std::size_t kTempNameKept = 64;

// The writer's process when entry is exactly a temporary name given for the file name,
// else nothing.
std::optional<unsigned long> TempWriterOf(std::wstring_view entry, std::wstring_view name);

// target: the settings file's full path. Runs while the folder's lock is held, so no
// writer of this store is halfway through a save meanwhile.
void SweepLeftovers(const std::wstring& target);

}  // namespace profile::win32
