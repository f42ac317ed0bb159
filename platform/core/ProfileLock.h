#pragma once
// Holds one settings file against the writers of other processes and other threads for
// as long as the object lives: a read, a decision on what was read and the write that
// follows stay one step for every other copy of the game. The profile functions' own
// writes take it too; the thread that holds it may take it again.
//
// It waits up to a second for a holder that does not let go, then goes on without
// (IsHeld says so): a stuck copy of the game must not keep another from saving, nor make
// its exit look hung. Nested takes by the same thread do not wait again. While it lives,
// wait included, a save is under way: a request to end the process waits for it
// (TerminationWatch.h).

#include <mutex>
#include <string>

#include "platform/core/TerminationWatch.h"
#include "platform/core/Types.h"

class CProfileLock {
 public:
  explicit CProfileLock(LPCSTR fileName);
  ~CProfileLock();
  CProfileLock(const CProfileLock&) = delete;
  CProfileLock& operator=(const CProfileLock&) = delete;

  bool IsHeld() const { return m_bHeld; }

 private:
  platform::CSaveInProgress m_saving;               // first, so that the waits count as the save
  std::unique_lock<std::recursive_mutex> m_holder;  // this process's part, taken before the folder
  std::string m_strKey;                             // the folder's key; empty when there is none
  bool m_bHeld = false;
};
