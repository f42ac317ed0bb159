#include "platform/core/LeftoverSweepWin32.h"

#include <aclapi.h>
#include <windows.h>

#include <memory>
#include <vector>

namespace profile::win32 {
namespace {

// No writer keeps its temporary file anywhere near this long, so one this old is a
// leftover even where its process number has been given to another process since.
constexpr unsigned long long kLeftoverAge100ns = 10ull * 60 * 10000000;

// A run of decimal digits without a leading zero (as "%u" prints), at most maxDigits.
std::optional<unsigned long long> TakeDecimal(std::wstring_view& text, std::size_t maxDigits) {
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits + 1 && text[n] >= L'0' && text[n] <= L'9') ++n;
  if (n == 0 || n > maxDigits || (n > 1 && text[0] == L'0')) return std::nullopt;
  unsigned long long value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + static_cast<unsigned>(text[i] - L'0');
  text.remove_prefix(n);
  return value;
}

bool TakeLiteral(std::wstring_view& text, std::wstring_view literal) {
  if (text.substr(0, literal.size()) != literal) return false;
  text.remove_prefix(literal.size());
  return true;
}

bool IsAlive(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
  // A process we may not look at is someone's, so it counts as alive.
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  // A process that has ended can still be held open by another; it writes no more.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};
struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// The owners a file this process made can have: the user, or the default owner of its
// token (the Administrators group for an elevated administrator).
class CProcessOwners {
 public:
  CProcessOwners() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return;
    const std::unique_ptr<void, HandleCloser> token(raw);
    m_user = Query(token.get(), TokenUser);
    m_owner = Query(token.get(), TokenOwner);
  }

  bool Owns(const std::wstring& path) const {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring copy = path;  // the call takes a non-const name
    if (GetNamedSecurityInfoW(const_cast<wchar_t*>(copy.c_str()), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
      return false;
    }
    const std::unique_ptr<void, LocalFreer> hold(descriptor);
    if (owner == nullptr || !IsValidSid(owner)) return false;
    const auto* user = reinterpret_cast<const TOKEN_USER*>(m_user.data());
    const auto* tokenOwner = reinterpret_cast<const TOKEN_OWNER*>(m_owner.data());
    return (!m_user.empty() && EqualSid(owner, user->User.Sid)) ||
           (!m_owner.empty() && EqualSid(owner, tokenOwner->Owner));
  }

 private:
  static std::vector<BYTE> Query(HANDLE token, TOKEN_INFORMATION_CLASS what) {
    DWORD size = 0;
    GetTokenInformation(token, what, nullptr, 0, &size);
    std::vector<BYTE> data(size);
    if (size == 0 || !GetTokenInformation(token, what, data.data(), size, &size)) data.clear();
    return data;
  }

  std::vector<BYTE> m_user;
  std::vector<BYTE> m_owner;
};

}  // namespace

std::optional<unsigned long> TempWriterOf(std::wstring_view entry, std::wstring_view name) {
  if (!TakeLiteral(entry, L".") || !TakeLiteral(entry, name) || !TakeLiteral(entry, L".")) return std::nullopt;
  const auto pid = TakeDecimal(entry, 10);
  if (!pid || *pid == 0 || *pid > 0xFFFFFFFFull || !TakeLiteral(entry, L".")) return std::nullopt;
  const auto counter = TakeDecimal(entry, 10);
  if (!counter || *counter > 0xFFFFFFFFull || !TakeLiteral(entry, L".")) return std::nullopt;
  const auto attempt = TakeDecimal(entry, 2);
  if (!attempt || *attempt >= 16 || !TakeLiteral(entry, L".")) return std::nullopt;
  std::size_t hex = 0;
  while (hex < entry.size() &&
         ((entry[hex] >= L'0' && entry[hex] <= L'9') || (entry[hex] >= L'a' && entry[hex] <= L'f'))) {
    ++hex;
  }
  if (hex == 0 || hex > 6 || (hex > 1 && entry[0] == L'0')) return std::nullopt;
  entry.remove_prefix(hex);
  if (entry != L".tmp") return std::nullopt;
  return static_cast<unsigned long>(*pid);
}

void SweepLeftovers(const std::wstring& target) {
  const std::size_t slash = target.find_last_of(L'\\');
  if (slash == std::wstring::npos) return;
  const std::wstring folder = target.substr(0, slash + 1);
  const std::wstring name = target.substr(slash + 1);
  if (name.empty() || name.size() > kTempNameKept) return;
  WIN32_FIND_DATAW found{};
  // The system's own pattern narrows the listing; the exact test below decides.
  HANDLE find = FindFirstFileExW((folder + L"." + name + L".*.tmp").c_str(), FindExInfoBasic, &found,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return;
  FILETIME nowTime{};
  GetSystemTimeAsFileTime(&nowTime);
  const unsigned long long now =
      (static_cast<unsigned long long>(nowTime.dwHighDateTime) << 32) | nowTime.dwLowDateTime;
  const CProcessOwners owners;
  std::vector<std::wstring> leftovers;
  do {
    const std::optional<unsigned long> writer = TempWriterOf(found.cFileName, name);
    if (!writer) continue;
    // A folder or a link of that name is nobody's temporary file.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) !=
        0) {
      continue;
    }
    const unsigned long long written = (static_cast<unsigned long long>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                       found.ftLastWriteTime.dwLowDateTime;
    const bool old = now > written && now - written >= kLeftoverAge100ns;
    if (!old && IsAlive(*writer)) continue;
    const std::wstring path = folder + found.cFileName;
    if (!owners.Owns(path)) continue;
    leftovers.push_back(path);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  for (const std::wstring& leftover : leftovers) DeleteFileW(leftover.c_str());
}

}  // namespace profile::win32
