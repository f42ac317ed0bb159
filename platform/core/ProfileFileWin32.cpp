#include "platform/core/ProfileFileWin32.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <utility>

#include "platform/core/LeftoverSweepWin32.h"

namespace profile::win32 {
namespace {

// Another program (a scanner, a backup tool, an editor saving) may hold the file for a
// moment; that is waited out briefly, a lasting lock is a refusal.
constexpr int kBusyRetries = 10;
constexpr DWORD kBusyWaitMs = 20;

class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : m_h(h) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : m_h(std::exchange(other.m_h, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      m_h = std::exchange(other.m_h, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE Get() const { return m_h; }
  bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
  // Says whether the close went well: it can be the first to report a failed write.
  bool Close() {
    if (m_h == INVALID_HANDLE_VALUE) return true;
    const BOOL ok = CloseHandle(m_h);
    m_h = INVALID_HANDLE_VALUE;
    return ok != FALSE;
  }

 private:
  HANDLE m_h;
};

bool IsBusy(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// The path the system resolved the open file to, links followed; the given one if the
// system cannot say.
std::wstring FinalPathOf(HANDLE file, const std::wstring& fallback) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
    if (n == 0) return fallback;
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(n + 1);
  }
  return fallback;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring TempNameBeside(const std::wstring& path, unsigned attempt) {
  static std::atomic<unsigned> s_counter{0};
  wchar_t suffix[80];
  std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%lu.%u.%u.%llx.tmp", GetCurrentProcessId(),
                s_counter.fetch_add(1), attempt, static_cast<unsigned long long>(GetTickCount64() & 0xFFFFFF));
  const std::wstring folder = FolderOf(path);
  const std::wstring name = path.substr(folder.size() + 1);
  return folder + L"\\." + name.substr(0, kTempNameKept) + suffix;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<FileState> ReadSettingsFile(const std::wstring& path) {
  FileState state;
  state.path = path;
  Handle file;
  for (int attempt = 0;; ++attempt) {
    // Others may go on reading, writing and even replacing it while we read.
    file = Handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsOpen()) break;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return state;
    if (!IsBusy(error) || attempt >= kBusyRetries) return std::nullopt;
    Sleep(kBusyWaitMs);
  }
  // A device or pipe of that name is no settings file.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  state.exists = true;
  state.attributes = info.dwFileAttributes;
  state.path = FinalPathOf(file.Get(), path);
  const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  std::string& bytes = state.contents;
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) + 1 : 4096);
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - have, 1u << 20));
    DWORD got = 0;
    if (!::ReadFile(file.Get(), bytes.data() + have, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    have += got;
  }
  bytes.resize(have);
  return state;
}

bool ReplaceSettingsFile(const FileState& old, std::string_view contents) {
  const std::wstring& target = old.path;
  if (FolderOf(target).empty()) return false;
  if (old.exists) {
    // Looked at again: it may have been made read-only since it was read.
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || (now & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
      return false;
  }
  // The new file carries the old one's hidden, system and archive marks from the start, so
  // the rename leaves nothing to fix up afterwards.
  const DWORD keep =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = old.exists && (old.attributes & keep) != 0 ? (old.attributes & keep) : FILE_ATTRIBUTE_NORMAL;

  SweepLeftovers(target);

  std::wstring tempName;
  Handle temp;
  for (unsigned attempt = 0; attempt < 16 && !temp.IsOpen(); ++attempt) {
    tempName = TempNameBeside(target, attempt);
    temp = Handle(CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    if (!temp.IsOpen() && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (!temp.IsOpen()) return false;

  bool ok = WriteAll(temp.Get(), contents);
  ok = ok && FlushFileBuffers(temp.Get()) != FALSE;
  ok = temp.Close() && ok;
  for (int attempt = 0; ok; ++attempt) {
    if (MoveFileExW(tempName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    // A program holding the old file open without letting it be deleted.
    if ((!IsBusy(error) && error != ERROR_ACCESS_DENIED) || attempt >= kBusyRetries) break;
    Sleep(kBusyWaitMs);
  }
  DeleteFileW(tempName.c_str());
  return false;
}

std::string FolderKey(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  if (folder.empty()) return {};
  // The folder itself, opened as a folder, names its real place.
  Handle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.IsOpen()) return {};
  std::wstring real = FinalPathOf(handle.Get(), folder);
  CharLowerBuffW(real.data(), static_cast<DWORD>(real.size()));
  // A mutex name has a length limit and no backslashes: the path's hash (FNV-1a).
  unsigned long long hash = 1469598103934665603ull;
  for (wchar_t c : real) {
    hash ^= static_cast<unsigned long long>(c);
    hash *= 1099511628211ull;
  }
  char key[40];
  std::snprintf(key, sizeof key, "%016llx", hash);
  return key;
}

CFolderMutex::CFolderMutex(const std::string& key, unsigned patienceMs) {
  const std::wstring name = L"Local\\Ringleaper-settings-" + std::wstring(key.begin(), key.end());
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return;
  const DWORD result = WaitForSingleObject(mutex, patienceMs);
  // An abandoned mutex is one whose holder ended mid-write; the file is whole either way.
  if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
    m_handle = mutex;
  } else {
    CloseHandle(mutex);
  }
}

CFolderMutex::~CFolderMutex() {
  if (m_handle != nullptr) {
    ReleaseMutex(m_handle);
    CloseHandle(m_handle);
  }
}

CFolderMutex::CFolderMutex(CFolderMutex&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

CFolderMutex& CFolderMutex::operator=(CFolderMutex&& other) noexcept {
  if (this != &other) {
    if (m_handle != nullptr) {
      ReleaseMutex(m_handle);
      CloseHandle(m_handle);
    }
    m_handle = std::exchange(other.m_handle, nullptr);
  }
  return *this;
}

}  // namespace profile::win32
