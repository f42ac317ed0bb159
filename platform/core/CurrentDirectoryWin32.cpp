#include "platform/core/CurrentDirectory.h"

#include <cstring>
#include <string>

#include "platform/core/WidePath.h"

// On Windows the directory comes as UTF-8, which the profile functions read back: a folder
// named in any script works, where the ANSI code page would turn what it cannot spell
// into "?" and the settings file would land nowhere.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  const std::string path = platform::win32::Narrow(platform::win32::CurrentDirectory());
  if (path.empty()) return 0;
  const DWORD length = static_cast<DWORD>(path.size());
  if (buffer == nullptr || bufferLength <= length) return length + 1;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return length;
}
