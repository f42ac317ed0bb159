#pragma once
// Inside the drawing layer, Linux: a small file read or written whole, through plain
// descriptors. The C++ streams would run the C++ library's locale start-up and keep half a
// megabyte more of it resident, for files of a few hundred bytes.

#include <string>

namespace platform {

// The whole file into `out`; false when it cannot be opened or read to its end.
bool ReadWholeFile(const std::string& path, std::string& out);
// `bytes` as the whole of the file (created or truncated, mode 0666 less the umask); false
// when any of it could not be written or the file not closed.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace platform
