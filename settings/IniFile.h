#pragma once
// One settings file, one key at a time, under a lock of its own. Holds no open file and
// no content: every call goes to the file.

#include "platform/core/CriticalSection.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CIniFile {
 private:
  CCriticalSection m_csFile;

 public:
  CString m_strPath;  // the file; set by the creator before the first call

  // TRUE when the key holds at least one character; value receives what was read (an
  // inline comment included, at most 399 bytes) and is empty when nothing was found.
  BOOL ReadString(LPCSTR section, LPCSTR key, CString& value);

  // Writes value to the key. With keepComment equal to 1 (and only then) an inline comment
  // of the old value, from its first ";" on, is carried over whole behind two spaces. TRUE
  // when the file took the write.
  BOOL WriteString(LPCSTR section, LPCSTR key, const CString& value, int keepComment);
};
