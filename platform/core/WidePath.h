#pragma once
// Paths as Windows takes them. The platform hands paths to the game as UTF-8 bytes (the
// current directory) and takes them back the same way (the profile functions), so every
// folder name survives, whatever the system's ANSI code page can spell; here they become
// the system's UTF-16, in the extended form that has no MAX_PATH limit. Plain C++ types
// only, so that code which includes the classic types can use it.

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The process's current directory; empty when it cannot be found out.
std::wstring CurrentDirectory();

// The absolute, extended-length form of a path (\\?\C:\... or \\?\UNC\server\share\...):
// relative to the current directory, "/" as "\", doubled separators, "." and ".."
// resolved. Empty when the path cannot be made absolute.
std::wstring ExtendedPath(std::wstring_view path);

}  // namespace platform::win32
