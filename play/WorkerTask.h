#pragma once
// A task whose body, Run, executes on a worker thread of its own. The body co-operates: it
// calls CheckPoint wherever it may be held or stopped, and a stop request ends the run there
// by an exception that the top of the thread catches. Texts for the user-interface thread
// pass through two strings, each under its own lock.
//
// One worker per task at a time: Start first ends the previous worker (stop request, any
// pause cut short, wait), so Reset never meets a live worker. Tear-down does the same; the
// most-derived destructor must call StopAndWait, since the worker runs its Run.

#include <atomic>

#include "platform/core/CriticalSection.h"
#include "platform/core/Event.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/String.h"
#include "platform/core/Thread.h"
#include "platform/core/Types.h"

class CWnd;

class CWorkerTask {
 public:
  CWorkerTask();
  virtual ~CWorkerTask();
  CWorkerTask(const CWorkerTask&) = delete;
  CWorkerTask& operator=(const CWorkerTask&) = delete;

  // Worker thread: holds while paused or waiting, ends the run on a stop request.
  virtual void CheckPoint();
  virtual void Run() = 0;
  virtual void OnPrompt();
  virtual void OnStop();
  virtual void SetMessage(UINT id);
  virtual void SetMessage(CString text);
  virtual void Prompt(UINT id);
  virtual void Prompt(CString text);

  // Owner's thread, before the first Start.
  void SetOwner(CWnd* pOwner);
  CWnd* GetOwner() const { return m_pOwner; }

  // Owner's thread. Start returns at once; the worker may still be starting.
  void Reset();
  void Start();
  // Any thread; acted on at the worker's next checkpoint.
  void RequestStop();
  // Idempotent: stop request, the completion pause cut short, then the wait for the worker.
  void StopAndWait();
  // TRUE when no worker is alive (any more) within the time-out.
  BOOL WaitForWorker(DWORD milliseconds = INFINITE);

  CString GetMessage();
  void SetPromptText(CString text);
  CString GetPromptText();
  // Holding and answering: the checkpoint sleeps in 10 ms steps while either flag is set.
  void SetPaused(BOOL paused);
  void Answer();

  BOOL IsRunning() const { return m_bRunning.load(); }
  BOOL IsStopRequested() const { return m_bStopRequested.load(); }
  BOOL IsPaused() const { return m_bPaused.load(); }
  BOOL IsWaiting() const { return m_bWaiting.load(); }

 protected:
  static UINT TaskThreadProc(LPVOID pParam);

  // A pause on the worker that a later Start or the tear-down cuts short (a stop request
  // alone does not). TRUE when the whole time passed.
  BOOL PauseFor(DWORD milliseconds);
  // The owner's window as it was at Start; a handle of a window that has gone since is
  // harmless, where the window object itself may not be read from the worker any more.
  HWND GetOwnerHwnd() const { return m_hOwnerWnd; }

  std::atomic<BOOL> m_bPaused{FALSE};
  std::atomic<BOOL> m_bStopRequested{FALSE};
  // What AfxBeginThread returned. The thread object deletes itself, so this is never read:
  // m_hWorker is the handle that is waited on.
  CWinThread* m_pThread = nullptr;
  std::atomic<BOOL> m_bRunning{FALSE};
  std::atomic<BOOL> m_bWaiting{FALSE};
  CCriticalSection m_csMessage;
  CString m_strMessage;
  CCriticalSection m_csPrompt;
  CString m_strPrompt;
  CWnd* m_pOwner = nullptr;

 private:
  void Drain();
  [[noreturn]] void EndRun();

  CThreadHandle m_hWorker;
  HWND m_hOwnerWnd = nullptr;
  CEvent m_evCutPause{FALSE, TRUE};
};
