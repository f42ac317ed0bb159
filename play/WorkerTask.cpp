#include "play/WorkerTask.h"

#include "platform/core/Sleep.h"
#include "platform/ui/Wnd.h"

CWorkerTask::CWorkerTask() { Reset(); }

CWorkerTask::~CWorkerTask() { StopAndWait(); }

void CWorkerTask::SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }

void CWorkerTask::Reset() {
  m_pThread = nullptr;
  m_bPaused = FALSE;
  m_bRunning = FALSE;
  m_bStopRequested = FALSE;
  m_bWaiting = FALSE;
  m_evCutPause.ResetEvent();
  // No worker is alive here, but the locks cost nothing and keep the rule simple.
  {
    CSingleLock lock(&m_csMessage, TRUE);
    m_strMessage = "";
  }
  CSingleLock lock(&m_csPrompt, TRUE);
  m_strPrompt = "";
}

void CWorkerTask::Start() {
  // Run calling Start on its own worker would wait for itself.
  if (m_hWorker.IsValid() && m_hWorker.GetThreadId() == GetCurrentThreadId()) return;
  StopAndWait();
  Reset();
  m_hOwnerWnd = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
  // Suspended, so the handle is taken before the thread can run and delete its object.
  CWinThread* pThread = AfxBeginThread(TaskThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
  m_pThread = pThread;
  if (pThread == nullptr) return;
  m_hWorker = pThread->GetHandle();
  pThread->ResumeThread();
}

void CWorkerTask::RequestStop() { m_bStopRequested = TRUE; }

void CWorkerTask::StopAndWait() {
  if (!m_hWorker.IsValid()) return;
  if (m_hWorker.GetThreadId() == GetCurrentThreadId()) return;
  RequestStop();
  m_evCutPause.SetEvent();
  m_hWorker.Wait();
  m_hWorker.Close();
}

BOOL CWorkerTask::WaitForWorker(DWORD milliseconds) {
  if (!m_hWorker.IsValid()) return TRUE;
  return milliseconds == INFINITE ? m_hWorker.Wait() : m_hWorker.WaitFor(milliseconds);
}

UINT CWorkerTask::TaskThreadProc(LPVOID pParam) {
  auto* pTask = static_cast<CWorkerTask*>(pParam);
  pTask->m_bRunning = TRUE;
  try {
    pTask->Run();
  } catch (...) {
    // A stop and a failure end alike, and silently.
  }
  pTask->m_bRunning = FALSE;
  return 0;
}

void CWorkerTask::Drain() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void CWorkerTask::EndRun() {
  OnStop();
  m_bStopRequested = FALSE;
  throw -1;
}

void CWorkerTask::CheckPoint() {
  while (m_bPaused) {
    Drain();
    Sleep(10);
    if (m_bStopRequested) EndRun();
  }
  while (m_bWaiting) {
    Drain();
    Sleep(10);
    if (m_bStopRequested) EndRun();
  }
  Drain();
  if (m_bStopRequested) EndRun();
}

void CWorkerTask::OnPrompt() {}

void CWorkerTask::OnStop() {}

void CWorkerTask::SetMessage(UINT id) {
  CSingleLock lock(&m_csMessage, TRUE);
  CString text;
  text.LoadString(id);
  m_strMessage = text;
}

void CWorkerTask::SetMessage(CString text) {
  CSingleLock lock(&m_csMessage, TRUE);
  m_strMessage = text;
}

CString CWorkerTask::GetMessage() {
  CSingleLock lock(&m_csMessage, TRUE);
  return m_strMessage;
}

void CWorkerTask::SetPromptText(CString text) {
  CSingleLock lock(&m_csPrompt, TRUE);
  m_strPrompt = text;
}

CString CWorkerTask::GetPromptText() {
  CSingleLock lock(&m_csPrompt, TRUE);
  return m_strPrompt;
}

void CWorkerTask::Prompt(CString text) {
  SetPromptText(text);
  m_bWaiting = TRUE;
  OnPrompt();
  CheckPoint();
}

void CWorkerTask::Prompt(UINT id) {
  CString text;
  text.LoadString(id);
  Prompt(text);
}

void CWorkerTask::SetPaused(BOOL paused) { m_bPaused = paused ? TRUE : FALSE; }

void CWorkerTask::Answer() { m_bWaiting = FALSE; }

BOOL CWorkerTask::PauseFor(DWORD milliseconds) { return m_evCutPause.Lock(milliseconds) ? FALSE : TRUE; }
