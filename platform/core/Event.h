#pragma once
// An event object: signalled or not, waited on with a time-out. A manual-reset event stays
// signalled until ResetEvent; an auto-reset one lets exactly one waiter through per signal.

#include <condition_variable>
#include <mutex>

#include "platform/core/CriticalSection.h"
#include "platform/core/Types.h"

class CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE);
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  BOOL SetEvent();
  BOOL ResetEvent();

  // Waits until signalled; FALSE when the time-out (INFINITE: none) passes first.
  BOOL Lock(DWORD timeoutMs);
  BOOL Lock() override { return Lock(INFINITE); }
  // An event has nothing to release.
  BOOL Unlock() override { return TRUE; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_signalled;
  bool m_bSignalled;
  const bool m_bManualReset;
};
