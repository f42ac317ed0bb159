#pragma once
// Looking at and acting on a program's window the way a person would: the window found on
// the X server, single pixels read back through MIT-SHM (one shared-memory round trip each,
// cheap enough to poll in a tight loop), and the mouse moved and pressed through XTEST.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <optional>

namespace measure {

struct FoundWindow {
  Window window = 0;
  int width = 0;
  int height = 0;
  int rootX = 0;  // the client area's top-left corner on the screen
  int rootY = 0;
};

// The largest viewable top-level window: each measured program is alone on its server.
std::optional<FoundWindow> FindProgramWindow(Display* display);

class CScreenProbe {
 public:
  explicit CScreenProbe(Display* display);
  ~CScreenProbe();
  CScreenProbe(const CScreenProbe&) = delete;
  CScreenProbe& operator=(const CScreenProbe&) = delete;

  bool IsUsable() const { return m_pImage != nullptr; }
  // 0xRRGGBB of one pixel of the window; -1 when it cannot be read (the window went).
  long Pixel(Window window, int x, int y);

  void MoveTo(int rootX, int rootY);
  void Click(int rootX, int rootY);
  // A double-click in two halves, so the clock can start before the second press leaves:
  // the first click, delivered (the server has answered), then the second press and release.
  void FirstClickOfDouble(int rootX, int rootY);
  void SecondClickOfDouble();

 private:
  void Button(bool down);

  Display* m_pDisplay;
  XShmSegmentInfo m_shm{};
  XImage* m_pImage = nullptr;
};

}  // namespace measure
