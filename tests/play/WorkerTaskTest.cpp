/*
 * Exercises the life of a worker task: starting, stopping, pausing, prompting, passing text to its
 * owner and tearing down. The probe task runs a body that a test can supply on the worker thread,
 * and records the flags at entry, an int thrown and the number of hook calls. A stop travels as an
 * exception: RequestStop sets a flag, a checkpoint clears it and throws -1, and the run unwinds.
 * Tests use WaitUntil to see a state before acting on it, and WaitForWorker before reading what a
 * finished run left behind.
 */
#include "play/WorkerTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

#include "platform/core/Resources.h"
#include "tests/play/PlayTestSupport.h"

namespace {

// A task whose body the test gives; it records what a run saw.
class CProbeTask : public CWorkerTask {
 public:
  // The worker uses body and the recording fields, so it has to end before they are destroyed.
  ~CProbeTask() override { StopAndWait(); }

  void Run() override {
    // Taken before body runs, so these show what Start left behind and nothing the body did.
    atEntryStop = m_bStopRequested.load();
    atEntryPaused = m_bPaused.load();
    atEntryWaiting = m_bWaiting.load();
    atEntryMessage = GetMessage();
    atEntryPrompt = GetPromptText();
    entered = TRUE;
    try {
      body(*this);
    } catch (int value) {
      // Only an int is recorded here; another exception passes straight through and leaves thrown
      // at 0. The rethrow lets the base class end the run as it would without the probe.
      thrown = value;
      stopFlagWhenThrown = m_bStopRequested.load();
      throw;
    }
    returned = TRUE;
  }
  void OnStop() override { stops.fetch_add(1); }
  void OnPrompt() override { prompts.fetch_add(1); }

  using CWorkerTask::CheckPoint;
  using CWorkerTask::PauseFor;

  std::function<void(CProbeTask&)> body = [](CProbeTask&) {};
  std::atomic<BOOL> entered{FALSE};
  std::atomic<BOOL> returned{FALSE};
  std::atomic<int> thrown{0};
  std::atomic<BOOL> stopFlagWhenThrown{TRUE};
  std::atomic<int> stops{0};
  std::atomic<int> prompts{0};
  // These start at the opposite of what the tests expect, so a run that never recorded them cannot
  // pass.
  std::atomic<BOOL> atEntryStop{TRUE}, atEntryPaused{TRUE}, atEntryWaiting{TRUE};
  CString atEntryMessage{"unset"}, atEntryPrompt{"unset"};
  std::atomic<BOOL> release{FALSE};
  // -1 until PauseFor returns, then 1 for a pause that ran its full time and 0 for one that was
  // cut.
  std::atomic<int> pauseResult{-1};
};

// Spins on checkpoints until released or stopped.
void PollUntilReleased(CProbeTask& task) {
  while (!task.release.load()) task.CheckPoint();
}

TEST(WorkerTask, RunThatReturnsEndsIdle) {
  CProbeTask task;
  EXPECT_FALSE(task.IsRunning());
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_TRUE(task.entered);
  EXPECT_TRUE(task.returned);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(task.stops.load(), 0);
}

TEST(WorkerTask, StopRequestedBeforeStartIsClearedByIt) {
  CProbeTask task;
  task.RequestStop();
  EXPECT_TRUE(task.IsStopRequested()) << "idle: the flag just stays";
  // If the old request survived Start, this checkpoint would throw and returned would stay FALSE.
  task.body = [](CProbeTask& t) { t.CheckPoint(); };
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_FALSE(task.atEntryStop);
  EXPECT_TRUE(task.returned) << "the checkpoint passed: the old request was gone";
  EXPECT_EQ(task.stops.load(), 0);
}

TEST(WorkerTask, StopEndsTheRunAtTheNextCheckpoint) {
  CProbeTask task;
  task.body = PollUntilReleased;
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return task.IsRunning() == TRUE; }));
  task.RequestStop();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.thrown.load(), -1);
  EXPECT_FALSE(task.stopFlagWhenThrown) << "cleared before the throw";
  EXPECT_EQ(task.stops.load(), 1);
  EXPECT_FALSE(task.returned);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_FALSE(task.IsStopRequested());
}

TEST(WorkerTask, AnyExceptionEndsTheRunQuietly) {
  CProbeTask task;
  // Not an int, so it goes past the probe's handler. The base class has to absorb it, because an
  // exception that leaves a thread's function ends the whole process.
  task.body = [](CProbeTask&) { throw std::runtime_error("set-up failed"); };
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_TRUE(task.entered);
  EXPECT_FALSE(task.returned);
  EXPECT_FALSE(task.IsRunning());
}

TEST(WorkerTask, MessagesPassToTheOwnerAsCopies) {
  static const char kText[] = "\x83\x65\x83\x58\x83\x67";  // テスト
  platform::RegisterStringResource(61001, kText);
  CProbeTask task;
  task.body = [](CProbeTask& t) {
    // The worker holds between the two messages, which gives the owner time to copy the first one.
    t.SetMessage(CString("first"));
    while (!t.release.load()) t.CheckPoint();
    t.SetMessage(61001);
  };
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return task.GetMessage() == "first"; }));
  const CString copy = task.GetMessage();
  task.release = TRUE;
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.GetMessage(), kText);
  EXPECT_EQ(copy, "first") << "a copy taken earlier does not change";

  // An unknown ID empties the message instead of leaving the previous text.
  task.SetMessage(61002);  // no such string
  EXPECT_TRUE(task.GetMessage().IsEmpty());
  platform::UnregisterResource(ResourceType::String, 61001);
}

TEST(WorkerTask, StartAfterAFinishedRunBeginsClean) {
  CProbeTask task;
  task.body = [](CProbeTask& t) {
    t.SetMessage(CString("left over"));
    t.SetPromptText(CString("question"));
  };
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  // Paused and stop are set while idle, on top of the message and prompt from the first run, so
  // Start has four leftovers to clear.
  task.SetPaused(TRUE);
  task.RequestStop();
  // Body is replaced only after the worker has finished, since the worker calls it without a lock.
  task.body = [](CProbeTask&) {};
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_FALSE(task.atEntryStop);
  EXPECT_FALSE(task.atEntryPaused);
  EXPECT_FALSE(task.atEntryWaiting);
  EXPECT_TRUE(task.atEntryMessage.IsEmpty());
  EXPECT_TRUE(task.atEntryPrompt.IsEmpty());
}

TEST(WorkerTask, PromptHoldsUntilAnsweredAndAStopEndsTheWait) {
  CProbeTask task;
  task.body = [](CProbeTask& t) {
    t.Prompt(CString("continue?"));
    t.SetMessage(CString("answered"));
    // The stop makes this second Prompt throw, so the message after it is not set.
    t.Prompt(CString("again?"));
    t.SetMessage(CString("never"));
  };
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return task.IsWaiting() == TRUE; }));
  EXPECT_EQ(task.GetPromptText(), "continue?");
  task.Answer();
  // The second prompt is set after "answered", so once it shows, the message check below cannot
  // race with the worker.
  ASSERT_TRUE(WaitUntil([&] { return task.GetPromptText() == "again?"; }));
  EXPECT_EQ(task.GetMessage(), "answered");
  task.RequestStop();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.thrown.load(), -1);
  EXPECT_EQ(task.prompts.load(), 2);
  EXPECT_EQ(task.GetMessage(), "answered") << "Prompt did not return after the stop";
}

TEST(WorkerTask, PausedCheckpointHoldsAndHonoursAStop) {
  CProbeTask task;
  std::atomic<int> passes{0};
  task.body = [&passes](CProbeTask& t) {
    // The loop has no exit of its own; only a checkpoint that throws, here while paused, can end
    // it.
    for (;;) {
      t.CheckPoint();
      passes.fetch_add(1);
    }
  };
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return passes.load() > 0; }));
  task.SetPaused(TRUE);
  const int atPause = passes.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_LE(passes.load(), atPause + 1) << "only the pass under way may finish while paused";
  EXPECT_TRUE(task.IsRunning());
  task.RequestStop();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.stops.load(), 1);
}

TEST(WorkerTask, StartCutsAnEarlierWorkersPauseAndWaitsForIt) {
  CProbeTask task;
  std::atomic<int> runs{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> inRun{0};
  task.body = [&](CProbeTask& t) {
    // fetch_add gives the old value, so anything but 0 means another worker is still inside the
    // body.
    if (inRun.fetch_add(1) != 0) overlaps.fetch_add(1);
    runs.fetch_add(1);
    t.pauseResult = t.PauseFor(60000) ? 1 : 0;
    inRun.fetch_sub(1);
  };
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return runs.load() == 1; }));
  task.Start();  // would hang for a minute if the pause were not cut
  // The second run is now in its own 60-second pause, so this 0 can only come from the first.
  EXPECT_EQ(task.pauseResult.load(), 0) << "the old worker's pause was cut before the new run";
  ASSERT_TRUE(WaitUntil([&] { return runs.load() == 2; }));
  task.StopAndWait();  // tear-down cuts it too
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(task.pauseResult.load(), 0);
  EXPECT_FALSE(task.IsRunning());
}

TEST(WorkerTask, RequestStopAloneDoesNotCutThePause) {
  CProbeTask task;
  // With no checkpoint in the body, nothing consumes the request: the pause lasts its 50 ms and
  // the run returns normally.
  task.body = [](CProbeTask& t) { t.pauseResult = t.PauseFor(50) ? 1 : 0; };
  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return task.entered == TRUE; }));
  task.RequestStop();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.pauseResult.load(), 1);
  EXPECT_TRUE(task.IsStopRequested()) << "no checkpoint after the pause: the flag stays";
}

TEST(WorkerTask, DestroyingARunningTaskWaitsForItsWorker) {
  std::atomic<int> ended{0};
  {
    CProbeTask task;
    task.body = [&ended](CProbeTask& t) {
      struct Mark {
        std::atomic<int>& n;
        // Runs as the stop's exception unwinds the body. The counter lives outside the block, so
        // it can still be read after the task is destroyed.
        ~Mark() { n.fetch_add(1); }
      } mark{ended};
      PollUntilReleased(t);
    };
    task.Start();
    ASSERT_TRUE(WaitUntil([&] { return task.IsRunning() == TRUE; }));
  }
  EXPECT_EQ(ended.load(), 1) << "the worker had left Run before the task was gone";
}

}  // namespace
