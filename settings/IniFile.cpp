#include "settings/IniFile.h"

#include "platform/core/Profile.h"

namespace {

constexpr DWORD kValueBufferSize = 400;

// A NUL inside a counted string would cut the text short on its way through the profile
// functions; such a text is refused rather than silently shortened.
bool HasNul(const CString& text) { return text.View().find('\0') != std::string_view::npos; }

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
  if (keepComment == 1) {
    CString old;
    if (ReadString(section, key, old)) {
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
