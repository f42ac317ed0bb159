#pragma once
// The module's version record: numbers and a few texts, in one language. Like every
// resource it is static data of the executable, registered at start-up.

#include "platform/core/Types.h"

// Four 16-bit parts packed two to a word, as the classic record keeps them.
constexpr DWORD MakeVersionWord(WORD high, WORD low) { return (static_cast<DWORD>(high) << 16) | low; }

constexpr WORD LANG_JAPANESE_JAPAN = 0x0411;  // 1041
constexpr WORD CP_UNICODE_TEXT = 1200;
constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

struct CVersionRecord {
  DWORD dwFileVersionMS = 0;
  DWORD dwFileVersionLS = 0;
  DWORD dwProductVersionMS = 0;
  DWORD dwProductVersionLS = 0;
  DWORD dwFileOS = VOS__WINDOWS32;
  DWORD dwFileType = VFT_APP;
  WORD wLanguage = 0;
  WORD wCodePage = CP_UNICODE_TEXT;
  // Texts in UTF-8: the record is a Unicode one, unlike the rest of the resources.
  LPCSTR pszCompanyName = "";
  LPCSTR pszFileDescription = "";
  LPCSTR pszProductName = "";
  LPCSTR pszLegalCopyright = "";
};

namespace platform {

// The record must live as long as the process (static data of the executable).
void RegisterVersionRecord(const CVersionRecord* record);
// Null when the module has none.
const CVersionRecord* FindVersionRecord();

}  // namespace platform
