/*
 * Checks the life of worker threads started by AfxBeginThread, the handles that outlive them, and
 * the CEvent that holds them at known points. The usual order is to create the thread suspended,
 * take its CThreadHandle, and only then resume it, because the thread object may delete itself as
 * soon as the procedure has run. A Probe lives on the test's stack, so a test that lets ProbeProc
 * run waits for its end before returning.
 */
#include "platform/core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/MessageQueue.h"

namespace {

struct Probe {
  std::atomic<int> runs{0};
  std::atomic<DWORD> seenId{0};
  // Manual reset, not signalled at first: once set it stays open, whether the worker has reached
  // it yet or not.
  CEvent release{FALSE, TRUE};
  // Differs from both 0 and STILL_ACTIVE, so it cannot pass for a default or for a running thread.
  DWORD exitCode = 7;
};

UINT ProbeProc(LPVOID param) {
  auto* probe = static_cast<Probe*>(param);
  probe->seenId = GetCurrentThreadId();
  probe->runs.fetch_add(1);
  probe->release.Lock();
  return probe->exitCode;
}

TEST(Thread, RunsTheProcedureAndTheHandleOutlivesTheSelfDeletingObject) {
  Probe probe;
  CWinThread* thread = AfxBeginThread(ProbeProc, &probe, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  const DWORD id = thread->m_nThreadID;
  CThreadHandle handle = thread->GetHandle();
  EXPECT_FALSE(handle.WaitFor(30)) << "suspended: not started";
  EXPECT_EQ(probe.runs.load(), 0);
  EXPECT_EQ(handle.GetExitCode(), STILL_ACTIVE);

  // The result is the suspend count before the call, 1 for a thread created suspended.
  EXPECT_EQ(thread->ResumeThread(), 1u);
  // From here on `thread` may be deleted; only the handle is used.
  EXPECT_FALSE(handle.WaitFor(30)) << "blocked in the procedure";
  probe.release.SetEvent();
  EXPECT_TRUE(handle.Wait());
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_EQ(handle.GetExitCode(), 7u);
  EXPECT_EQ(probe.runs.load(), 1);
  EXPECT_EQ(probe.seenId.load(), id) << "the worker answers to the id its object was given";
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(handle.Wait()) << "waiting again on an ended thread returns at once";
}

TEST(Thread, SeveralWaitersAllReturnAndOneJoins) {
  Probe probe;
  CWinThread* thread = AfxBeginThread(ProbeProc, &probe, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  const CThreadHandle handle = thread->GetHandle();
  thread->ResumeThread();
  std::vector<std::thread> waiters;
  std::atomic<int> returned{0};
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([handle, &returned] {  // each waiter with its own copy
      if (handle.Wait()) returned.fetch_add(1);
    });
  }
  // Some waiters may already be blocked and others not yet in Wait; both must return true.
  probe.release.SetEvent();
  for (auto& w : waiters) w.join();
  EXPECT_EQ(returned.load(), 4);
}

UINT WaitOnSelf(LPVOID param) {
  // The creator stored the handle before it resumed us.
  auto* handle = static_cast<CThreadHandle*>(param);
  return handle->Wait() ? 1 : 2;
}

TEST(Thread, AThreadCannotWaitForItself) {
  CThreadHandle self;
  CWinThread* thread = AfxBeginThread(WaitOnSelf, &self, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  // Stored while the worker is still suspended, so it cannot read a half-written handle.
  self = thread->GetHandle();
  // The test waits on a copy and leaves self to the worker. If the wait on itself were not
  // refused, both would block for good; exit code 2 reports the refusal.
  const CThreadHandle mine = self;
  thread->ResumeThread();
  ASSERT_TRUE(mine.Wait());
  EXPECT_EQ(mine.GetExitCode(), 2u);
}

UINT Quick(LPVOID) { return 0; }

// Handles dropped without a wait, and threads whose object dies before anybody looks: no
// leak, no joinable thread left behind (the sanitizers would say so at exit).
TEST(Thread, UnwaitedThreadsAreNeverLeftJoinable) {
  for (int i = 0; i < 200; ++i) {
    CWinThread* thread = AfxBeginThread(Quick, nullptr);
    // Only the pointer value is compared, as the object behind it may already be gone.
    ASSERT_NE(thread, nullptr);
  }
  std::vector<CThreadHandle> handles;
  for (int i = 0; i < 200; ++i) {
    CWinThread* thread = AfxBeginThread(Quick, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    handles.push_back(thread->GetHandle());
    thread->ResumeThread();
    // Closes 100 of the 200 handles at a moment when their threads may be running or already over.
    if (i % 2 == 0) handles.back().Close();
  }
  for (auto& h : handles) {
    if (h.IsValid()) {
      EXPECT_TRUE(h.Wait());
    }
  }
}

TEST(Thread, ObjectWithoutAutoDeleteStaysForItsOwner) {
  Probe probe;
  probe.release.SetEvent();
  CWinThread* thread = AfxBeginThread(ProbeProc, &probe, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  // Has to be set before the resume; afterwards the thread could end and delete its object first.
  thread->m_bAutoDelete = FALSE;
  const CThreadHandle handle = thread->GetHandle();
  thread->ResumeThread();
  ASSERT_TRUE(handle.Wait());
  EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);  // still alive to ask
  delete thread;
}

TEST(Thread, AThreadThatNeverRanCanBeDeleted) {
  Probe probe;
  CWinThread* thread = AfxBeginThread(ProbeProc, &probe, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  const DWORD id = thread->m_nThreadID;
  EXPECT_TRUE(PostThreadMessageA(id, WM_USER, 0, 0)) << "its queue exists before it runs";
  const CThreadHandle handle = thread->GetHandle();
  // A thread that never ran does not get to delete its object, so the test does it. The handle
  // taken before must then report failure instead of blocking.
  delete thread;
  EXPECT_FALSE(PostThreadMessageA(id, WM_USER, 0, 0)) << "and goes with it";
  EXPECT_FALSE(handle.Wait()) << "never started: nothing to wait for";
  EXPECT_EQ(probe.runs.load(), 0);
}

TEST(Thread, NullProcedureAndEmptyHandle) {
  EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
  const CThreadHandle empty;
  EXPECT_FALSE(empty.Wait());
  EXPECT_FALSE(empty.WaitFor(0));
  EXPECT_FALSE(empty.HasEnded());
  EXPECT_EQ(empty.GetThreadId(), 0u);
}

TEST(Event, ManualStaysSignalledAutoLetsOneThrough) {
  CEvent manual(FALSE, TRUE);
  EXPECT_FALSE(manual.Lock(0));
  manual.SetEvent();
  EXPECT_TRUE(manual.Lock(0));
  EXPECT_TRUE(manual.Lock(0));
  manual.ResetEvent();
  EXPECT_FALSE(manual.Lock(10));

  // Auto reset is the default: the first Lock uses up the signal and the second finds none.
  CEvent automatic;
  automatic.SetEvent();
  EXPECT_TRUE(automatic.Lock(0));
  EXPECT_FALSE(automatic.Lock(0));

  CEvent crossThread(FALSE, TRUE);
  std::thread setter([&] { crossThread.SetEvent(); });
  // Cannot miss the signal, since a manual event set before the wait begins is still set.
  EXPECT_TRUE(crossThread.Lock(INFINITE));
  setter.join();
}

}  // namespace
