#include "settings/Progress.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/core/CurrentDirectory.h"
#include "platform/core/ProfileLock.h"
#include "settings/IniFile.h"

namespace {

constexpr const char* kSection = "Param";
constexpr const char* kKey = "Stage";
constexpr const char* kFileName = "Setting.ini";
constexpr int kClearedLimit = 10;

// atoi's reading (leading white space, a sign, digits up to the first other character,
// no digits giving 0) with a defined answer for numbers beyond 32 bits: the nearest end
// of the range.
int ParseCount(const CString& text) {
  const std::string_view s = text.View();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t magnitude = 0;
  constexpr std::int64_t kCap = static_cast<std::int64_t>(INT_MAX) + 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    magnitude = std::min<std::int64_t>(magnitude * 10 + (s[i] - '0'), kCap);
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<std::int64_t>(signedValue, INT_MIN, INT_MAX));
}

// Whether text starts as a number would (blanks, a sign, then a digit): what another copy
// saved, as opposed to a value nobody could have meant as a count.
bool HoldsCount(const CString& text) {
  const std::string_view s = text.View();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

}  // namespace

CProgress* CProgress::Instance() {
  // Lives in static storage and is never destroyed: no allocation can fail, and a worker
  // that reads the count while the process ends never meets a destroyed record.
  alignas(CProgress) static unsigned char s_storage[sizeof(CProgress)];
  static CProgress* const s_pInstance = ::new (static_cast<void*>(s_storage)) CProgress();
  return s_pInstance;
}

CProgress::CProgress() = default;

CProgress::~CProgress() = default;

BOOL CProgress::Load() {
  CIniFile ini;
  ini.m_strPath = GetIniPath();
  CString text;
  ini.ReadString(kSection, kKey, text);
  m_nCleared = ParseCount(text);
  return TRUE;
}

BOOL CProgress::Save() {
  CIniFile ini;
  ini.m_strPath = GetIniPath();
  // Two copies of the game may play in one folder. Each keeps the larger of what is stored
  // and what it has, so the progress never goes down because another copy saved first;
  // the lock keeps the other copies' saves out between the read and the write.
  const CProfileLock lock(ini.m_strPath);
  int count = m_nCleared.load();
  CString stored;
  if (ini.ReadString(kSection, kKey, stored) && HoldsCount(stored)) count = std::max(count, ParseCount(stored));
  CString text;
  text.Format("%d", count);
  ini.WriteString(kSection, kKey, text, 1);
  return TRUE;
}

int CProgress::GetCleared() const { return m_nCleared.load(); }

void CProgress::SetCleared(int n) {
  if (n >= 0 && n < kClearedLimit) m_nCleared = n;
}

CString CProgress::GetIniPath() const {
  // Ask for the size first: a current directory may be far longer than 260 characters.
  // It may also change between the two calls, hence the retry.
  std::vector<char> buffer;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD needed =
        ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.empty() ? nullptr : buffer.data());
    if (needed == 0) return CString();  // no directory to put the file in: reads and writes fail quietly
    if (needed < buffer.size()) {
      CString path(buffer.data(), static_cast<int>(needed));
      if (path.View().back() != '/') path += '/';
      path += kFileName;
      return path;
    }
    buffer.assign(needed, '\0');
  }
  return CString();
}
