#pragma once
// The thread that owns every real window of the game on Windows. It runs the system's
// message loop, so the windows answer the system at once whatever the game's
// user-interface thread is doing: a paint is served from the last presented pixels, a
// drag of the caption or the open window menu never stalls the game's timers, and a
// logoff can be held until the game has saved. What the windows report goes into a queue
// that the user-interface thread reads.
//
// Plain C++ types only, so that the backend, which speaks the window layer's classic
// types, can use it without the system's headers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::win32 {

struct NativeEvent {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, KeyDown, Close, Minimized, Restored, SystemCommand, Wake };
  Kind kind = Kind::Wake;
  std::uint32_t window = 0;
  int x = 0;
  int y = 0;
  int button = 0;    // 1 left, 3 right
  unsigned key = 0;  // a virtual-key code, or the command of SystemCommand
  bool alt = false;
  bool doubleClick = false;
  std::uint32_t time = 0;
};

struct NativeWindowDesc {
  int width = 0;  // of the client area
  int height = 0;
  std::string titleUtf8;
  std::uint32_t owner = 0;
  std::uint32_t style = 0;  // WS_ and DS_ styles of the dialog
};

struct NativeMenuItem {
  unsigned id = 0;
  std::string textUtf8;
  bool separator = false;
  bool grayed = false;
};

struct NativeIcon {
  const std::uint32_t* argb = nullptr;  // straight alpha
  int width = 0;
  int height = 0;
};

class CWindowThread {
 public:
  static CWindowThread& Instance();

  // Starts the thread once; false, with the reason, when the system refuses. onSessionEnd
  // runs on the window thread when the user logs off or the system shuts down; the thread
  // then holds the session until the process has ended.
  bool Start(std::string& error, std::function<void()> onSessionEnd);

  // Window calls: from the user-interface thread. 0 is no window.
  std::uint32_t Create(const NativeWindowDesc& desc);
  void Destroy(std::uint32_t window);
  // Copies part of a 32-bit XRGB surface (rows `stride` pixels apart) to the window.
  void Present(std::uint32_t window, const std::uint32_t* pixels, int stride, int left, int top, int right, int bottom);
  void SetTitle(std::uint32_t window, const std::string& utf8);
  void SetIcons(std::uint32_t window, const NativeIcon& big, const NativeIcon& small);
  void Show(std::uint32_t window, bool visible);
  void Raise(std::uint32_t window);
  void Minimize(std::uint32_t window);
  void Restore(std::uint32_t window);
  // The screen position of the client area's top-left corner. A window is shown a whole
  // number of times its size on a screen of more than 96 dpi; positions, the mouse and the
  // cursor are given back in the window's own pixels.
  void GetPosition(std::uint32_t window, int& x, int& y);
  void SetPosition(std::uint32_t window, int x, int y);
  void SetMenuItems(std::uint32_t window, const std::vector<NativeMenuItem>& items);
  void OpenMenu(std::uint32_t window);

  // Any thread.
  bool WaitEvent(NativeEvent& event, int timeoutMs);
  void Wake();
  static std::uint32_t Now();
  // Screen positions and sizes are in the pixels of the game's world: a window's own
  // whole factor (the cursor's as the window sees it), the main screen's for the work area.
  void CursorPosition(std::uint32_t window, int& x, int& y);
  static void WorkAreaSize(int& width, int& height);

 private:
  CWindowThread() = default;
  struct State;
  State& S();
};

}  // namespace platform::win32
