/*
 * Checks that a UI task enables and disables dialog controls by ID according to its running flag,
 * and that it deletes the objects it has adopted. The fixture builds a dialog with four child
 * controls, IDs 1000 to 1003, and its tests compare their enabled states after UpdateControls. A
 * held task keeps its worker spinning on checkpoints, so the running state lasts as long as a test
 * needs it.
 */
#include "play/UiTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Wnd.h"
#include "tests/play/PlayTestSupport.h"

namespace {

// Must point at a live vector before a CMarker dies, since the destructor writes through it
// unchecked.
std::vector<int>* g_deaths = nullptr;

class CMarker : public COwnedObject {
 public:
  explicit CMarker(int id) : m_nId(id) {}
  ~CMarker() override { g_deaths->push_back(m_nId); }

 private:
  int m_nId;
};

// A UI task that can be held running until released.
class CHeldTask : public CUiTask {
 public:
  // Ends the worker while m_bRelease and this Run still exist; the base destructor runs too late
  // for that.
  ~CHeldTask() override { StopAndWait(); }
  void Run() override {
    while (!m_bRelease.load()) CheckPoint();
  }
  std::atomic<BOOL> m_bRelease{FALSE};
};

class UiTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      m_controls[i].SetDlgCtrlID(1000 + i);
      m_dialog.AddChild(&m_controls[i]);
    }
  }
  void TearDown() override {
    for (auto& control : m_controls) m_dialog.RemoveChild(&control);
  }
  std::vector<BOOL> Enabled() {
    std::vector<BOOL> states;
    for (auto& control : m_controls) states.push_back(control.IsWindowEnabled());
    return states;
  }
  CWnd m_dialog;
  CWnd m_controls[4];
};

TEST_F(UiTaskTest, UpdateControlsFollowsTheRunningFlag) {
  CHeldTask task;
  task.SetOwner(&m_dialog);
  task.UpdateControls();  // empty lists: nothing changes
  EXPECT_EQ(Enabled(), (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));

  task.AddEnabledWhileRunning(1000);
  task.AddEnabledWhileRunning(1001);
  task.AddEnabledWhileRunning(4242);  // no such control: skipped
  task.AddEnabledWhileIdle(1002);

  // Idle: 1000 and 1001 go off, 1002 stays on, and 1003, being on neither list, is left as it was.
  task.UpdateControls();
  EXPECT_EQ(Enabled(), (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE})) << "idle";

  task.Start();
  ASSERT_TRUE(WaitUntil([&] { return task.IsRunning() == TRUE; }));
  task.UpdateControls();
  EXPECT_EQ(Enabled(), (std::vector<BOOL>{TRUE, TRUE, FALSE, TRUE})) << "running";

  task.m_bRelease = TRUE;
  ASSERT_TRUE(task.WaitForWorker());
  task.UpdateControls();
  EXPECT_EQ(Enabled(), (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE}));
}

TEST_F(UiTaskTest, WithoutAnOwnerNothingIsTouched) {
  CHeldTask task;
  task.AddEnabledWhileIdle(1000);
  task.UpdateControls();
  EXPECT_EQ(Enabled(), (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE}));
}

TEST(UiTask, DestructionDeletesOwnedObjectsLastFirst) {
  std::vector<int> deaths;
  g_deaths = &deaths;
  {
    CUiTask task;
    for (int id = 1; id <= 3; ++id) task.AdoptObject(new CMarker(id));
    // A null is accepted and leaves no trace in the order of deaths.
    task.AdoptObject(nullptr);
    task.AddEnabledWhileRunning(5);
    task.Start();  // a plain UI task's run returns at once
  }
  EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
  g_deaths = nullptr;
}

}  // namespace
