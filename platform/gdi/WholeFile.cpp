#include "platform/gdi/WholeFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/ProfileFileHandle.h"

namespace platform {

using CDescriptor = profile::FileHandle;

bool ReadWholeFile(const std::string& path, std::string& out) {
  CDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return false;
  out.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  CDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) return false;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return file.Close();
}

}  // namespace platform
