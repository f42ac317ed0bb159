#pragma once
// The one record the game keeps between runs: how many stages the player has cleared.
// Loaded once at start, saved once at exit; in between the stage runner's worker raises it
// while the dialog's timer reads it, hence the atomic count.

#include <atomic>

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CProgress {
 public:
  // The process-wide record, made on first use and never destroyed (a worker may still
  // read it while the process winds down).
  static CProgress* Instance();

  // Reads "Stage" of "[Param]" from Setting.ini; a missing or unreadable file gives 0.
  BOOL Load();
  // Writes the count back, keeping the key line's inline comment; a failed write is ignored.
  // A larger count in the file, saved there by another copy of the game, is kept.
  BOOL Save();

  int GetCleared() const;
  // Only 0 to 9 are taken; anything else leaves the record as it was.
  void SetCleared(int n);

  // Setting.ini in the current directory, built anew on every call.
  CString GetIniPath() const;

  virtual ~CProgress();

 protected:
  // Tests make their own records; the game only ever uses Instance().
  CProgress();

 private:
  CProgress(const CProgress&) = delete;
  CProgress& operator=(const CProgress&) = delete;

  std::atomic<int> m_nCleared{0};
};
