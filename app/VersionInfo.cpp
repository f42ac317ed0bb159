// The version record of the game: 1.0.0.2, Japanese, as the resource script always had it.

#include "platform/core/VersionInfo.h"

namespace {

struct CVersionResource {
  CVersionRecord record;
  CVersionResource() {
    record.dwFileVersionMS = record.dwProductVersionMS = MakeVersionWord(1, 0);
    record.dwFileVersionLS = record.dwProductVersionLS = MakeVersionWord(0, 2);
    record.wLanguage = LANG_JAPANESE_JAPAN;
    record.pszCompanyName = "Ringleaper developers";
    record.pszFileDescription = "Ringleaper peg solitaire";
    record.pszProductName = "Ringleaper";
    record.pszLegalCopyright = "Copyright (C) 2026 The Ringleaper authors";
    platform::RegisterVersionRecord(&record);
  }
};

const CVersionResource kVersionResource;

}  // namespace
