#pragma once
// Drives the real game on the headless backend. The steps of a script run on the
// user-interface thread whenever its loop is idle (so every paint asked for so far is done);
// a waiting step gives up after its time-out, records a failure and lets the rest of the
// script fall through, and the backend then closes the windows, so a broken game fails a
// test instead of hanging it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ControlRect.h"
#include "app/Resource.h"
#include "board/PieceBoard.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WinApp.h"

class CGameScript {
 public:
  using Clock = std::chrono::steady_clock;

  CGameScript() : m_screen(platform::headless::Screen()) {
    m_screen.Reset();
    m_screen.SetPollMs(5);
  }

  platform::headless::CHeadlessBackend& Screen() { return m_screen; }

  // Runs once.
  void Do(std::function<void()> action) {
    auto state = m_pState;
    m_screen.AddStep([state, action] {
      if (!state->aborted) action();
      return true;
    });
  }

  // Waits until the condition holds.
  void WaitFor(std::string what, std::function<bool()> condition, int timeoutMs = 4000) {
    auto state = m_pState;
    auto deadline = std::make_shared<Clock::time_point>();
    auto started = std::make_shared<bool>(false);
    m_screen.AddStep([state, what, condition, timeoutMs, deadline, started] {
      if (state->aborted) return true;
      if (!*started) {
        *started = true;
        *deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
      }
      if (condition()) return true;
      if (Clock::now() < *deadline) return false;
      ADD_FAILURE() << "timed out waiting for " << what;
      state->aborted = true;
      return true;
    });
  }

  // Pauses the script (the loop keeps running).
  void Wait(int ms) {
    auto until = std::make_shared<Clock::time_point>();
    auto started = std::make_shared<bool>(false);
    m_screen.AddStep([until, started, ms] {
      if (!*started) {
        *started = true;
        *until = Clock::now() + std::chrono::milliseconds(ms);
      }
      return Clock::now() >= *until;
    });
  }

  bool Aborted() const { return m_pState->aborted; }

 private:
  struct State {
    bool aborted = false;
  };
  platform::headless::CHeadlessBackend& m_screen;
  std::shared_ptr<State> m_pState = std::make_shared<State>();
};

// The running main dialog as the player sees it: its window, where the game draws (from the
// dialog's own placeholders), and the pixels on the screen.
class CGameView {
 public:
  // Call from a step, while the dialog runs.
  static CGameView Take() {
    CGameView view;
    view.m_pDlg = AfxGetMainWnd();
    view.m_pWindow =
        platform::headless::Screen().Windows().empty() ? nullptr : platform::headless::Screen().Windows().front();
    if (view.m_pDlg != nullptr) {
      view.m_rcBoard = GetControlRect(view.m_pDlg, IDC_BOARD);
      view.m_rcStart = GetControlRect(view.m_pDlg, IDC_START);
      view.m_rcStop = GetControlRect(view.m_pDlg, IDC_STOP);
      view.m_rcExit = GetControlRect(view.m_pDlg, IDOK);
      view.m_rcTitle = GetControlRect(view.m_pDlg, IDC_TITLE);
    }
    return view;
  }

  bool IsValid() const { return m_pDlg != nullptr && m_pWindow != nullptr; }
  CWnd* Dlg() const { return m_pDlg; }
  platform::headless::CHeadlessWindow* Window() const { return m_pWindow; }

  // The board's own cells: the pieces and the jumps use these.
  RECT Cell(int col, int row) const {
    const LONG w = m_rcBoard.right - m_rcBoard.left, h = m_rcBoard.bottom - m_rcBoard.top;
    return RECT{m_rcBoard.left + w * col / 5, m_rcBoard.top + h * row / 5, m_rcBoard.left + w * (col + 1) / 5,
                m_rcBoard.top + h * (row + 1) / 5};
  }
  static POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

  // A point of a cell in the band that points the way to jump.
  enum class Way { Left, Right, Up, Down };
  POINT JumpPoint(int col, int row, Way way) const {
    const RECT c = Cell(col, row);
    const POINT mid = Centre(c);
    const LONG dx = (c.right - c.left) / 6, dy = (c.bottom - c.top) / 6;
    switch (way) {
      case Way::Left:
        return POINT{c.left + dx, mid.y};
      case Way::Right:
        return POINT{c.right - 1 - dx, mid.y};
      case Way::Up:
        return POINT{mid.x, c.top + dy};
      case Way::Down:
        return POINT{mid.x, c.bottom - 1 - dy};
    }
    return mid;
  }

  COLORREF Pixel(POINT pt) const { return m_pWindow->Pixel(pt.x, pt.y); }

  // Pixels of a rectangle with exactly that colour.
  int CountColour(const RECT& rc, COLORREF colour) const {
    int n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
      for (LONG x = rc.left; x < rc.right; ++x) n += m_pWindow->Pixel(x, y) == colour ? 1 : 0;
    return n;
  }

  // A coin covers most of its cell; an empty cell is black inside its grid outline.
  bool HasPiece(int col, int row) const {
    RECT inner = Cell(col, row);
    inner.left += 4;
    inner.top += 4;
    inner.right -= 4;
    inner.bottom -= 4;
    const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    return area - CountColour(inner, RGB(0, 0, 0)) > area / 4;
  }

  // The completion message is drawn in this yellow across the board.
  static constexpr COLORREF kMessage = RGB(229, 209, 0);
  bool ShowsMessage() const { return CountColour(m_rcBoard, kMessage) > 20; }

  // The title box fill shows only on the title screen; the play screen has the black board
  // there.
  // (The point lies in cell (0, 1), which no stage ever fills.)
  POINT TitlePoint() const { return POINT{m_rcTitle.left + 3, (m_rcTitle.top + m_rcTitle.bottom) / 2}; }
  bool ShowsTitle() const { return Pixel(TitlePoint()) == RGB(38, 38, 38); }
  bool ShowsPlay() const { return Pixel(TitlePoint()) == RGB(0, 0, 0); }

  CWnd* Control(int id) const { return m_pDlg->GetDlgItem(id); }

  // Input, the way a person gives it.
  void Click(POINT pt) const { platform::headless::Screen().Click(m_pWindow, pt.x, pt.y); }
  void DoubleClick(POINT pt) const {
    auto& screen = platform::headless::Screen();
    // Both presses at one instant: well inside the double-click time, whatever the load.
    const std::uint32_t t = screen.Now();
    screen.Click(m_pWindow, pt.x, pt.y, t);
    screen.Click(m_pWindow, pt.x, pt.y, t);
  }
  void Key(UINT vk, bool alt = false) const { platform::headless::Screen().Key(m_pWindow, vk, alt); }

  RECT m_rcBoard{}, m_rcStart{}, m_rcStop{}, m_rcExit{}, m_rcTitle{};

 private:
  CWnd* m_pDlg = nullptr;
  platform::headless::CHeadlessWindow* m_pWindow = nullptr;
};
