#pragma once
// Worker threads in the classic shape: AfxBeginThread starts a procedure on a new thread and
// returns its thread object, which deletes itself when the procedure returns (unless told
// otherwise). A std::thread runs underneath; its joinable handle is GetHandle().
//
// Waiting safely for a self-deleting thread:
//   CWinThread* p = AfxBeginThread(Proc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
//   CThreadHandle h = p->GetHandle();   // before it can run, so before it can be gone
//   p->ResumeThread();                  // from here on p may dangle
//   h.Wait();

#include <memory>

#include "platform/core/ThreadHandle.h"
#include "platform/core/ThreadId.h"
#include "platform/core/Types.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;

class CWinThread {
 public:
  CWinThread(AFX_THREADPROC proc, LPVOID param);
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Makes the thread; with CREATE_SUSPENDED it waits for ResumeThread before it runs.
  BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPVOID security = nullptr);
  // The previous suspend count, or 0xFFFFFFFF when the thread cannot be started.
  DWORD ResumeThread();

  // Recorded only: the scheduler runs every game thread at the default priority.
  BOOL SetThreadPriority(int priority);
  int GetThreadPriority() const { return m_nPriority; }

  CThreadHandle GetHandle() const { return CThreadHandle(m_state); }

  // Read by the new thread when its procedure returns: set it before the thread runs.
  BOOL m_bAutoDelete = TRUE;
  DWORD m_nThreadID = 0;

 private:
  BOOL Launch();

  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;
  int m_nPriority = THREAD_PRIORITY_NORMAL;
  DWORD m_nSuspendCount = 0;
  UINT m_nStackSize = 0;
  std::shared_ptr<platform::ThreadState> m_state;
};

// Null when no thread could be made.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPVOID security = nullptr);
