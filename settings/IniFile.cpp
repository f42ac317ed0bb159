#include "settings/IniFile.h"

#include <vector>

#include "platform/core/Profile.h"

namespace {

constexpr DWORD kValueBufferSize = 400;

// A NUL inside a counted string would cut the text short on its way through the profile
// functions; such a text is refused rather than silently shortened.
bool HasNul(const CString& text) { return text.View().find('\0') != std::string_view::npos; }

// The whole value, however long: a read that fills its buffer may have been cut, so it is
// done again with one twice the size.
CString ReadWholeValue(LPCSTR section, LPCSTR key, const CString& path) {
  std::vector<char> buffer(kValueBufferSize);
  for (;;) {
    const DWORD count =
        ::GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), path);
    if (count + 1 < buffer.size()) return CString(buffer.data(), static_cast<int>(count));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

BOOL CIniFile::ReadString(LPCSTR section, LPCSTR key, CString& value) {
  CSingleLock lock(&m_csFile, TRUE);
  char buffer[kValueBufferSize] = {};
  DWORD count = 0;
  if (!HasNul(m_strPath)) count = ::GetPrivateProfileStringA(section, key, "", buffer, kValueBufferSize, m_strPath);
  value = buffer;
  return count > 0 ? TRUE : FALSE;
}

BOOL CIniFile::WriteString(LPCSTR section, LPCSTR key, const CString& value, int keepComment) {
  CSingleLock lock(&m_csFile, TRUE);
  CString text = value;
  if (keepComment == 1 && !HasNul(m_strPath)) {
    // The comment travels whole, however long: a cut one would lose the player's text, and
    // could end halfway through a double-byte character.
    const CString old = ReadWholeValue(section, key, m_strPath);
    if (!old.IsEmpty()) {
      // Only the part from the first ";" travels, behind exactly two spaces, so saving
      // again and again never grows the line.
      const int semicolon = old.Find(';');
      if (semicolon >= 0) {
        text += "  ";
        text += old.Mid(semicolon);
      }
    }
  }
  if (HasNul(text) || HasNul(m_strPath)) return FALSE;
  return ::WritePrivateProfileStringA(section, key, text, m_strPath) > 0 ? TRUE : FALSE;
}
