#pragma once
// The headless backend: windows whose surfaces are memory, input that tests inject with
// explicit timestamps, and pixels read back. A test drives a modal dialog with a script of
// steps run whenever the loop has nothing to do:
//
//   auto& screen = platform::headless::Screen();
//   screen.Reset();
//   screen.AddStep([&] { screen.Click(screen.TopWindow(), 40, 30, 1000); return true; });
//   screen.AddStep([&] { return ticks >= 2; });        // waits (the loop keeps running)
//   dlg.DoModal();
//
// A step returning false is asked again after the loop has waited (at most the poll time).
// When the script has run out, each idle turn sends a Close to the newest window, so a
// dialog under test always ends.
//
// Implements: windows as memory surfaces (Present counts and remembers the rectangle);
// mouse moves, presses and releases, keys, Close, Minimized, Restored and Exposed, each
// injected by the test with its time; Wake from any thread; a real or a manual clock; the
// title, the visible and minimised states, the position and the width of the icon, and how
// often the kept state changed, for reading back.
// Does not: send Moved or SystemCommand (SetPosition only records the place); judge
// double-clicks (the window layer does); draw a window menu of its own (the window layer
// draws the system menu); Raise anything; have a real screen: ScreenSize is a fixed
// 1024 x 768.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/QueuedEvents.h"

namespace platform::headless {

class CHeadlessWindow : public IBackendWindow {
 public:
  CHeadlessWindow(std::uint32_t id, const WindowDesc& desc, int scale);

  std::uint32_t Id() const override { return m_nId; }
  SurfaceView Surface() override;
  void Present(const RECT& rect) override;
  void SetTitle(std::string_view utf8) override { m_strTitle = utf8; }
  void SetIcon(const IconPixels& icon) override;
  bool TakesIconImages() const override { return true; }
  void SetIconImages(const std::vector<IconPixels>& images) override;
  void Show(bool visible) override { m_bVisible = visible; }
  void Raise() override { ++m_nRaises; }
  void Minimize() override { m_bMinimized = true; }
  void Restore() override { m_bMinimized = false; }
  POINT GetPosition() const override { return m_ptPosition; }
  void SetPosition(POINT screen) override { m_ptPosition = screen; }
  POINT GetCursorScreenPos() const override;

  const std::string& Title() const { return m_strTitle; }
  bool IsVisible() const { return m_bVisible; }
  bool IsMinimized() const { return m_bMinimized; }
  SIZE Size() const { return SIZE{m_nWidth, m_nHeight}; }
  int IconWidth() const { return m_nIconWidth; }
  // The widths of every image the last SetIconImages handed over, in order.
  const std::vector<int>& IconWidths() const { return m_iconWidths; }
  // How many times a list of icon images was handed over.
  int IconListCount() const { return m_nIconLists; }
  // Pixel of the surface as a COLORREF; CLR 0xFFFFFFFF outside.
  COLORREF Pixel(int x, int y) const;
  // What the screen shows: the presented parts of the surface, each pixel a scale x scale
  // block. Pixel of that as a COLORREF; 0xFFFFFFFF outside.
  int Scale() const { return m_nScale; }
  SIZE FrameSize() const { return SIZE{m_nWidth * m_nScale, m_nHeight * m_nScale}; }
  COLORREF FramePixel(int x, int y) const;
  int PresentCount() const { return m_nPresents; }
  int RaiseCount() const { return m_nRaises; }
  RECT LastPresent() const { return m_rcLastPresent; }
  IBackendWindow* Owner() const { return m_pOwner; }

 private:
  std::uint32_t m_nId;
  int m_nWidth;
  int m_nHeight;
  std::vector<std::uint32_t> m_pixels;
  int m_nScale;
  std::vector<std::uint32_t> m_frame;
  std::vector<int> m_iconWidths;
  std::string m_strTitle;
  bool m_bVisible = false;
  bool m_bMinimized = false;
  POINT m_ptPosition{};
  int m_nIconWidth = 0;
  int m_nIconLists = 0;
  int m_nPresents = 0;
  int m_nRaises = 0;
  RECT m_rcLastPresent{};
  IBackendWindow* m_pOwner;
};

class CHeadlessBackend : public IBackend {
 public:
  bool Open(std::string& error) override;
  std::unique_ptr<IBackendWindow> CreateWindow(const WindowDesc& desc) override;
  bool WaitEvent(BackendEvent& event, int timeoutMs) override;
  void Wake() override;
  std::uint32_t Now() const override;
  SIZE ScreenSize() const override { return SIZE{1024, 768}; }
  DoubleClickSettings DoubleClick() const override { return m_doubleClick; }

  // --- For tests (user-interface thread unless said otherwise) ---------------------------
  // Forgets the script, the events, the clock settings and the window scale.
  void Reset();
  // Windows made from now on are shown `scale` times their size (1 to kMaxWindowScale).
  void SetWindowScale(int scale);
  // What DoubleClick() reports (the loop reads it once, when it first opens).
  void SetDoubleClick(DoubleClickSettings settings) { m_doubleClick = settings; }
  void AddStep(std::function<bool()> step);
  // How long an idle turn waits for a wake-up before asking a waiting step again
  // (negative: until woken).
  void SetPollMs(int ms) { m_nPollMs = ms; }
  // A clock that only moves when the loop waits (by the time it would have waited).
  void UseManualClock(std::uint32_t start);
  void AdvanceClock(std::uint32_t ms);

  // The live windows, oldest first, and the newest.
  const std::vector<CHeadlessWindow*>& Windows() const { return m_windows; }
  CHeadlessWindow* TopWindow() const { return m_windows.empty() ? nullptr : m_windows.back(); }

  // Input, in the window system's pixels of the client area (the surface's pixels times the
  // window's scale, so at 1 x the same); time 0 means now.
  void MouseMove(CHeadlessWindow* window, int x, int y, std::uint32_t time = 0);
  void Press(CHeadlessWindow* window, int x, int y, std::uint32_t time = 0, int button = 1);
  void Release(CHeadlessWindow* window, int x, int y, std::uint32_t time = 0, int button = 1);
  // Move, press and release at one point.
  void Click(CHeadlessWindow* window, int x, int y, std::uint32_t time = 0, int button = 1);
  void Key(CHeadlessWindow* window, UINT vk, bool alt = false);
  void Close(CHeadlessWindow* window);
  void Minimize(CHeadlessWindow* window);
  void Restore(CHeadlessWindow* window);
  // The window system asks for the window's pixels again (mapped, uncovered).
  void Expose(CHeadlessWindow* window);

  int WakeCount() const;
  // How often the program said what it keeps changed (any thread); like a desktop, this
  // backend leaves the saving to the program's exit.
  void KeptStateChanged() override;
  int KeptStateChangeCount() const;
  // Screen position of the pointer as the last injected mouse event left it.
  POINT Cursor() const { return m_ptCursor; }
  // Makes the next Open fail with this reason (empty: succeed).
  void FailOpenWith(std::string reason) { m_strOpenFailure = std::move(reason); }

  void Forget(CHeadlessWindow* window);

 private:
  void Push(BackendEvent event);

  mutable std::mutex m_mutex;
  std::condition_variable m_woken;
  CQueuedEvents m_queue;
  int m_nWakes = 0;
  int m_nKeptStateChanges = 0;

  std::deque<std::function<bool()>> m_steps;
  int m_nPollMs = 20;
  bool m_bManualClock = false;
  std::uint32_t m_nClock = 0;
  std::vector<CHeadlessWindow*> m_windows;
  std::uint32_t m_nNextId = 1;
  POINT m_ptCursor{};
  std::string m_strOpenFailure;
  int m_nWindowScale = 1;
  DoubleClickSettings m_doubleClick;
};

CHeadlessBackend& Screen();

}  // namespace platform::headless
