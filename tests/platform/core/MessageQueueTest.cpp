/*
 * Exercises the message queues that belong to threads: posting, peeking with and without a filter,
 * waiting and dispatching. Messages are taken out on the thread that owns the queue, while posts
 * come from that thread or from another. An event, atomics and joins fix the order of the steps,
 * and what a thread stores in plain variables is checked only after it has ended.
 */
#include "platform/core/MessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Thread.h"

namespace {

constexpr UINT WM_TEST = WM_USER + 1;

// A worker thread that signals when it has started and then runs a body on its queue.
template <typename Body>
CThreadHandle StartWorker(Body* body, DWORD* id) {
  // Created suspended, so that the number and the handle are taken before the thread can run and
  // end. Only a pointer to the body is passed, so the caller must keep the body alive until the
  // thread is done.
  CWinThread* thread = AfxBeginThread(
      [](LPVOID p) -> UINT {
        (*static_cast<Body*>(p))();
        return 0;
      },
      body, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  *id = thread->m_nThreadID;
  CThreadHandle handle = thread->GetHandle();
  thread->ResumeThread();
  return handle;
}

TEST(MessageQueue, PostsReachAWorkerInOrderEvenBeforeItRuns) {
  CEvent go(FALSE, TRUE);
  std::vector<MSG> drained;
  MSG peeked{};
  BOOL peekedWithoutRemoving = FALSE;
  BOOL filteredOut = TRUE;
  auto body = [&] {
    // Holds the worker until all five posts are made, so they arrive before it has made any queue
    // call of its own.
    go.Lock();
    peekedWithoutRemoving = PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE);
    // No posted message lies in this range, so there is nothing to store through the null pointer,
    // and all five stay for the loop below.
    filteredOut = PeekMessageA(nullptr, nullptr, WM_TEST + 10, WM_TEST + 20, PM_REMOVE);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) drained.push_back(msg);
  };
  DWORD id = 0;
  CThreadHandle handle = StartWorker(&body, &id);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(PostThreadMessageA(id, WM_TEST, static_cast<WPARAM>(i), -i));
  go.SetEvent();
  ASSERT_TRUE(handle.Wait());

  EXPECT_TRUE(peekedWithoutRemoving);
  EXPECT_EQ(peeked.wParam, 0u);
  EXPECT_FALSE(filteredOut);
  ASSERT_EQ(drained.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(drained[static_cast<std::size_t>(i)].message, WM_TEST);
    EXPECT_EQ(drained[static_cast<std::size_t>(i)].wParam, static_cast<WPARAM>(i));
    EXPECT_EQ(drained[static_cast<std::size_t>(i)].lParam, -i);
    EXPECT_EQ(drained[static_cast<std::size_t>(i)].hwnd, nullptr);
  }
  EXPECT_FALSE(PostThreadMessageA(id, WM_TEST, 0, 0)) << "the thread has ended";
  EXPECT_FALSE(PostThreadMessageA(0xFFFFFFF0u, WM_TEST, 0, 0)) << "no such thread";
}

TEST(MessageQueue, ThreadWithoutAQueueHasNothingToPeek) {
  // Both start at values the test would reject, so a pass can only come from the calls themselves.
  BOOL peeked = TRUE;
  int count = -1;
  std::thread plain([&] {
    MSG msg;
    peeked = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    count = platform::GetQueuedMessageCount();
  });
  plain.join();
  EXPECT_FALSE(peeked);
  EXPECT_EQ(count, 0);
}

TEST(MessageQueue, FilterTakesTheFirstMatchAndLeavesTheRest) {
  std::thread owner([] {
    platform::EnsureThreadQueue();
    const DWORD self = GetCurrentThreadId();
    PostThreadMessageA(self, WM_TEST, 1, 0);
    PostThreadMessageA(self, WM_TEST + 5, 2, 0);
    PostThreadMessageA(self, WM_TEST, 3, 0);
    MSG msg;
    // Equal bounds pick out a single message number. The queue holds 1, 2, 3 by wParam; this takes
    // 2, and the open filters below then give 1 and 3 in the order they were posted.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TEST + 5, WM_TEST + 5, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  });
  owner.join();
}

TEST(MessageQueue, WaitEndsOnAMessageOnAWakeOrOnTheTimeOut) {
  std::atomic<DWORD> id{0};
  std::atomic<int> phase{0};
  std::thread waiter([&] {
    platform::EnsureThreadQueue();
    id = GetCurrentThreadId();
    EXPECT_FALSE(platform::WaitForThreadMessage(20)) << "nothing came";
    phase = 1;
    // The main thread posts nothing before phase 2, so only WakeThread can end this wait, and the
    // queue must still be empty afterwards.
    EXPECT_TRUE(platform::WaitForThreadMessage(INFINITE)) << "woken";
    EXPECT_EQ(platform::GetQueuedMessageCount(), 0);
    phase = 2;
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TEST);
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0)) << "WM_QUIT ends the loop";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
  });
  while (phase.load() < 1) std::this_thread::yield();
  while (!platform::WakeThread(id)) std::this_thread::yield();
  while (phase.load() < 2) std::this_thread::yield();
  EXPECT_TRUE(PostThreadMessageA(id, WM_TEST, 0, 0));
  MSG quit;
  quit.message = WM_QUIT;
  quit.wParam = 3;
  EXPECT_TRUE(platform::PostMessageToThread(id, quit));
  waiter.join();
}

// The added 1000 tells the hook's result from the 0 that comes back when no hook is called.
LRESULT RecordingHook(const MSG* msg) { return static_cast<LRESULT>(msg->message) + 1000; }

TEST(MessageQueue, DispatchGoesToTheWindowLayerForWindowMessagesOnly) {
  platform::SetDispatchHook(RecordingHook);
  MSG windowMessage;
  // The handle only has to be non-null, since that is what sets this message apart from the thread
  // message below.
  windowMessage.hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(42));
  windowMessage.message = WM_TEST;
  MSG threadMessage;
  threadMessage.message = WM_TEST;
  EXPECT_EQ(DispatchMessageA(&windowMessage), static_cast<LRESULT>(WM_TEST) + 1000);
  EXPECT_EQ(DispatchMessageA(&threadMessage), 0);
  EXPECT_EQ(DispatchMessageA(nullptr), 0);
  EXPECT_FALSE(TranslateMessage(&windowMessage));
  // Taken out again so that later tests do not run with it; without a hook even a window message
  // gives 0.
  platform::SetDispatchHook(nullptr);
  EXPECT_EQ(DispatchMessageA(&windowMessage), 0);
}

// Several producers against one draining consumer: nothing lost, each producer's order kept.
TEST(MessageQueue, ManyProducersOneConsumer) {
  constexpr int kProducers = 4;
  constexpr int kEach = 5000;
  std::atomic<DWORD> id{0};
  // Only the consumer touches this and wrongOrder until it is joined, so they need no lock.
  std::vector<int> next(kProducers, 0);
  int wrongOrder = 0;
  std::thread consumer([&] {
    // The queue must exist before id is set, because the producers start as soon as id is no
    // longer 0.
    platform::EnsureThreadQueue();
    id = GetCurrentThreadId();
    int received = 0;
    MSG msg;
    while (received < kProducers * kEach) {
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        platform::WaitForThreadMessage(10);
        continue;
      }
      int& expected = next[msg.wParam];
      if (msg.lParam != expected) ++wrongOrder;
      // Set from the message received instead of counted up, so one gap counts once: after 0, 1, 3
      // there is one error and 4 is expected next.
      expected = static_cast<int>(msg.lParam) + 1;
      ++received;
    }
  });
  while (id.load() == 0) std::this_thread::yield();
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) PostThreadMessageA(id, WM_TEST, static_cast<WPARAM>(p), i);
    });
  }
  for (auto& t : producers) t.join();
  consumer.join();
  EXPECT_EQ(wrongOrder, 0);
  for (int n : next) EXPECT_EQ(n, kEach);
}

}  // namespace
