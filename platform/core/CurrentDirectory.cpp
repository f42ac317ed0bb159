#include "platform/core/CurrentDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The directory as the kernel reports it; empty when it has none to report. The buffer
// grows as needed: directories deeper than PATH_MAX are real and must still work.
std::string QueryCurrentDirectory() {
  std::string path(256, '\0');
  for (;;) {
    if (::getcwd(path.data(), path.size()) != nullptr) {
      path.resize(std::strlen(path.c_str()));
      return path;
    }
    if (errno != ERANGE || path.size() > (std::numeric_limits<DWORD>::max() / 4)) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  const std::string path = QueryCurrentDirectory();
  // getcwd reports only absolute paths; anything else (an unreachable directory reported
  // as "(unreachable)/...") is no directory a file can be put in.
  if (path.empty() || path.front() != '/') return 0;
  const DWORD length = static_cast<DWORD>(path.size());
  if (buffer == nullptr || bufferLength <= length) return length + 1;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return length;
}
