#include "platform/core/Thread.h"

#include <system_error>

#include "platform/core/MessageQueue.h"
#include "platform/core/ThreadState.h"

namespace {

void ThreadMain(CWinThread* thread, AFX_THREADPROC proc, LPVOID param, std::shared_ptr<platform::ThreadState> state,
                DWORD id) {
  platform::AdoptThreadId(id);
  platform::BindThreadQueue(id);
  const UINT exitCode = proc(param);
  // Taken before the thread object may go: nothing on this thread touches it afterwards.
  if (thread->m_bAutoDelete) delete thread;
  platform::ReleaseThreadQueue(id);
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->exitCode = exitCode;
    state->finished = true;
  }
  state->ended.notify_all();
  // `state` may be the last reference; its destructor then detaches this thread.
}

}  // namespace

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param)
    : m_pfnThreadProc(proc), m_pThreadParams(param), m_state(std::make_shared<platform::ThreadState>()) {}

// A thread that was made suspended and never ran still holds its queue.
CWinThread::~CWinThread() {
  if (m_nSuspendCount > 0) platform::ReleaseThreadQueue(m_nThreadID);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPVOID) {
  if (m_pfnThreadProc == nullptr || m_nThreadID != 0) return FALSE;
  // std::thread takes no stack size; the default is ample for the game's workers.
  m_nStackSize = stackSize;
  m_nThreadID = platform::NewThreadId();
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->id = m_nThreadID;
  }
  platform::CreateThreadQueue(m_nThreadID);
  if ((createFlags & CREATE_SUSPENDED) != 0) {
    m_nSuspendCount = 1;
    return TRUE;
  }
  return Launch();
}

BOOL CWinThread::Launch() {
  // Copies: once the thread runs, `this` may be deleted at any moment.
  const std::shared_ptr<platform::ThreadState> state = m_state;
  const DWORD id = m_nThreadID;
  std::lock_guard<std::mutex> lock(state->mutex);
  try {
    state->thread = std::thread(ThreadMain, this, m_pfnThreadProc, m_pThreadParams, state, id);
  } catch (const std::system_error&) {
    platform::ReleaseThreadQueue(id);
    return FALSE;
  }
  state->started = true;
  return TRUE;
}

DWORD CWinThread::ResumeThread() {
  if (m_nThreadID == 0) return 0xFFFFFFFF;
  if (m_nSuspendCount == 0) return 0;
  const DWORD previous = m_nSuspendCount;
  if (--m_nSuspendCount == 0 && !Launch()) {
    m_nSuspendCount = previous;
    return 0xFFFFFFFF;
  }
  return previous;
}

BOOL CWinThread::SetThreadPriority(int priority) {
  m_nPriority = priority;
  return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPVOID security) {
  if (proc == nullptr) return nullptr;
  auto* thread = new CWinThread(proc, param);
  thread->SetThreadPriority(priority);
  if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  if ((createFlags & CREATE_SUSPENDED) == 0 && thread->ResumeThread() == 0xFFFFFFFF) {
    delete thread;
    return nullptr;
  }
  return thread;
}
