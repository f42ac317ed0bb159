#include "platform/core/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/Resources.h"

namespace {
std::size_t Clamp(int value, std::size_t limit) {
  if (value <= 0) return 0;
  return std::min(static_cast<std::size_t>(value), limit);
}
}  // namespace

int CString::Find(char ch, int start) const {
  if (start < 0 || static_cast<std::size_t>(start) >= m_data.size()) return -1;
  const std::size_t pos = m_data.find(ch, static_cast<std::size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
  if (sub == nullptr || start < 0 || static_cast<std::size_t>(start) > m_data.size()) return -1;
  const std::size_t pos = m_data.find(sub, static_cast<std::size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
  return CString(std::string_view(m_data).substr(0, Clamp(count, m_data.size())));
}

CString CString::Mid(int first) const {
  const std::size_t from = Clamp(first, m_data.size());
  return CString(std::string_view(m_data).substr(from));
}

CString CString::Mid(int first, int count) const {
  const std::size_t from = Clamp(first, m_data.size());
  return CString(std::string_view(m_data).substr(from, Clamp(count, m_data.size() - from)));
}

CString CString::Right(int count) const {
  const std::size_t n = Clamp(count, m_data.size());
  return CString(std::string_view(m_data).substr(m_data.size() - n));
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    va_end(args);
    m_data.clear();
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  m_data.assign(buffer.data(), static_cast<std::size_t>(needed));
}

BOOL CString::LoadString(UINT id) {
  const std::string_view text = platform::FindStringResource(id);
  m_data.assign(text);
  return m_data.empty() ? FALSE : TRUE;
}
