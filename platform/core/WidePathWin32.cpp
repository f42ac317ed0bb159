#include "platform/core/WidePath.h"

#include <windows.h>

namespace platform::win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring CurrentDirectory() {
  // Asked for the size first; the directory may change between the calls, hence the loop.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring path(needed, L'\0');
    const DWORD got = GetCurrentDirectoryW(needed, path.data());
    if (got == 0) return {};
    if (got < needed) {
      path.resize(got);
      return path;
    }
  }
  return {};
}

std::wstring ExtendedPath(std::wstring_view path) {
  if (path.empty()) return {};
  std::wstring input(path);
  constexpr std::wstring_view kExtended = L"\\\\?\\";
  // Already extended: the system takes it as it is, without any normalising.
  if (input.starts_with(kExtended)) return input;
  for (wchar_t& c : input) {
    if (c == L'/') c = L'\\';
  }
  const DWORD needed = GetFullPathNameW(input.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD got = GetFullPathNameW(input.c_str(), needed, full.data(), nullptr);
  if (got == 0 || got >= needed) return {};
  full.resize(got);
  // Doubled separators are not collapsed by the call above when they follow the root.
  std::wstring collapsed;
  collapsed.reserve(full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (i > 1 && full[i] == L'\\' && collapsed.back() == L'\\') continue;
    collapsed.push_back(full[i]);
  }
  if (collapsed.starts_with(L"\\\\.\\")) return std::wstring(kExtended) + collapsed.substr(4);
  if (collapsed.starts_with(L"\\\\")) return std::wstring(kExtended) + L"UNC\\" + collapsed.substr(2);
  return std::wstring(kExtended) + collapsed;
}

}  // namespace platform::win32
