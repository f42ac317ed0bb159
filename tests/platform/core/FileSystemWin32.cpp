/*
 * Works on Windows files and processes straight through the wide system calls, for tests that need
 * more than ordinary C++ file access gives. Paths come in as UTF-8 and are turned into UTF-16;
 * except in CCurrentFolderW, they all pass through Extended() on the way. The two classes tie a
 * state to the life of an object: a file handle kept open, or the current folder of the whole
 * process. The process functions supply the number of a live process and of one that has ended.
 */
#include "tests/platform/core/FileSystemWin32.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring Extended(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  std::wstring full(32768, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length);
  return L"\\\\?\\" + full;
}

}  // namespace

CForeignLock::CForeignLock(const std::string& path)
    : m_handle(CreateFileW(Extended(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}

CForeignLock::~CForeignLock() {
  if (IsHeld()) CloseHandle(m_handle);
}

bool CForeignLock::IsHeld() const { return m_handle != INVALID_HANDLE_VALUE; }

CCurrentFolderW::CCurrentFolderW(const std::string& path) {
  // With no buffer the call returns the size including the terminator; the second call returns the
  // length without it, which trims m_old to the bare path.
  m_old.resize(GetCurrentDirectoryW(0, nullptr));
  m_old.resize(GetCurrentDirectoryW(static_cast<DWORD>(m_old.size()), m_old.data()));
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
  m_bEntered = SetCurrentDirectoryW(wide.c_str()) != 0;
}

CCurrentFolderW::~CCurrentFolderW() {
  if (m_bEntered) SetCurrentDirectoryW(m_old.c_str());
}

std::string MakeDeepFolders(const std::string& base, const std::string& part, int depth) {
  std::string path = base;
  for (int i = 0; i < depth; ++i) {
    path += "/" + part;
    // One call makes one level only, and a folder that already exists counts as a failure.
    if (!CreateDirectoryW(Extended(path).c_str(), nullptr)) return {};
  }
  return path;
}

std::string ReadAnyFile(const std::string& path) {
  HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
  const std::wstring wide = Extended(path);
  const DWORD now = GetFileAttributesW(wide.c_str());
  if (now == INVALID_FILE_ATTRIBUTES) return false;
  return SetFileAttributesW(wide.c_str(),
                            readOnly ? (now | FILE_ATTRIBUTE_READONLY) : (now & ~FILE_ATTRIBUTE_READONLY)) != 0;
}

unsigned long CurrentProcessNumber() { return GetCurrentProcessId(); }

unsigned long EndedProcessNumber() {
  // The system's own command interpreter, which every Windows has, told to end at once.
  wchar_t system[MAX_PATH];
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  // CreateProcessW may write into its command line, so this has to be a modifiable string.
  std::wstring command = L"\"" + std::wstring(system, n) + L"\\cmd.exe\" /c exit 0";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info)) {
    return 0;
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return info.dwProcessId;
}

bool AgeFile(const std::string& path, int seconds) {
  // FILE_FLAG_BACKUP_SEMANTICS lets the path be a folder as well as a file.
  HANDLE file = CreateFileW(Extended(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{};
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  // FILETIME counts in steps of 100 ns, so 3600 seconds take off 36,000,000,000.
  t.QuadPart -= static_cast<ULONGLONG>(seconds) * 10000000ull;
  const FILETIME then{t.LowPart, t.HighPart};
  const BOOL ok = SetFileTime(file, nullptr, &then, &then);
  CloseHandle(file);
  return ok != FALSE;
}
