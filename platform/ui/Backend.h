#pragma once
// Where windows meet a screen. platform/ui talks only to these interfaces; a backend library
// implements them and is chosen at link time: the game links platform_backend_sdl, the tests
// platform_backend_headless. Each backend defines platform::TheBackend().
//
// All calls come from the user-interface thread except IBackend::Wake, which any thread may
// call to end a WaitEvent early, and IBackend::KeptStateChanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

// A window's pixels: the drawing layer's surface (32-bit XRGB, rows `stride` pixels apart),
// valid until the window is destroyed.
using SurfaceView = Surface;

// An icon image for the window system: straight (not premultiplied) 0xAARRGGBB.
struct IconPixels {
  const std::uint32_t* argb = nullptr;
  int width = 0;
  int height = 0;
};

// The desktop's double-click setting: a second press within `timeMs` and inside the
// `square` centred on the first (client pixels) is a double-click.
struct DoubleClickSettings {
  UINT timeMs = 500;
  SIZE square{4, 4};
};

// Input and window-system events, in the coordinates of the window's client area.
struct BackendEvent {
  enum class Kind {
    None,
    MouseMove,
    ButtonDown,  // button: 1 left, 3 right
    ButtonUp,
    KeyDown,  // key: a VK_ code; alt: the Alt key is held
    Close,    // the close box or the window manager's close
    Minimized,
    Restored,
    Exposed,        // the screen lost the window's pixels: present them again
    Moved,          // x, y: the new screen position of the client area
    Wake,           // Wake() was called
    SystemCommand,  // key: the command the window system's own window menu chose
  };
  Kind kind = Kind::None;
  std::uint32_t window = 0;  // IBackendWindow::Id()
  int x = 0;
  int y = 0;
  int button = 0;
  UINT key = 0;
  bool alt = false;
  // ButtonDown of a backend that judges double-clicks itself (ReportsDoubleClicks).
  bool doubleClick = false;
  std::uint32_t time = 0;  // milliseconds on the backend's clock
};

// An item the dialog added to its system menu, for a window system that draws the menu.
struct WindowMenuItem {
  UINT id = 0;
  std::string textUtf8;  // '&' marks the access key
  bool separator = false;
  bool grayed = false;
};

class IBackendWindow {
 public:
  virtual ~IBackendWindow() = default;
  virtual std::uint32_t Id() const = 0;
  virtual SurfaceView Surface() = 0;
  // Puts the given part of the surface on the screen.
  virtual void Present(const RECT& rect) = 0;
  virtual void SetTitle(std::string_view utf8) = 0;
  virtual void SetIcon(const IconPixels& icon) = 0;
  // A window system that shows a big and a small icon takes both; others the big one.
  virtual void SetIcons(const IconPixels& big, const IconPixels& small) { SetIcon(big.argb != nullptr ? big : small); }
  // A window system with a window menu of its own (Windows) takes the items the dialog
  // added to it and opens it itself; true when it did (the window layer then draws none).
  virtual bool HasWindowMenu() const { return false; }
  virtual void SetWindowMenu(const std::vector<WindowMenuItem>& /*added*/) {}
  virtual void OpenWindowMenu() {}
  // Every image of the icon, after SetIcons, for a window system that picks the size it
  // shows from all of them (X11's _NET_WM_ICON) and says so: the others take two sizes, and
  // the larger images (a quarter of a megabyte to decode) are not made for them at all.
  virtual bool TakesIconImages() const { return false; }
  virtual void SetIconImages(const std::vector<IconPixels>& /*images*/) {}
  virtual void Show(bool visible) = 0;
  virtual void Raise() = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  // Screen position of the client area's top-left corner.
  virtual POINT GetPosition() const = 0;
  virtual void SetPosition(POINT screen) = 0;
  // Where the pointer is on the screen, for the window-follows-pointer move.
  virtual POINT GetCursorScreenPos() const = 0;
};

struct WindowDesc {
  int width = 0;
  int height = 0;
  std::string titleUtf8;
  IBackendWindow* owner = nullptr;  // a modal window's owner: the new window stays above it
  // Where the client area's top-left corner goes on the screen, so a window system that
  // places a window as it makes it need not move it afterwards; SetPosition follows anyway.
  bool placed = false;
  POINT position{};
  DWORD style = 0;  // the window's WS_ and DS_ styles, for a system that draws the frame
};

class IBackend {
 public:
  virtual ~IBackend() = default;
  // Connects to the screen; on failure `error` says why in one line.
  virtual bool Open(std::string& error) = 0;
  virtual std::unique_ptr<IBackendWindow> CreateWindow(const WindowDesc& desc) = 0;
  // Next event, waiting at most timeoutMs (negative: without limit, 0: only a look).
  virtual bool WaitEvent(BackendEvent& event, int timeoutMs) = 0;
  // Any thread: makes a WaitEvent return a Wake event.
  virtual void Wake() = 0;
  // Milliseconds, monotonic.
  virtual std::uint32_t Now() const = 0;
  virtual SIZE ScreenSize() const = 0;
  // Whether ButtonDown events say themselves which presses are double-clicks (by the
  // system's own double-click time and rectangle).
  virtual bool ReportsDoubleClicks() const { return false; }
  // The desktop's double-click setting, for a backend that leaves the judging to the window
  // layer. Valid after Open.
  virtual DoubleClickSettings DoubleClick() const { return DoubleClickSettings{}; }
  // Any thread: what the program keeps between runs has changed (KeptState.h). A window
  // system that may end the program without its exit has it saved soon; the desktop ones
  // leave that to the exit.
  virtual void KeptStateChanged() {}
};

// The linked backend; the same object for the life of the process.
IBackend& TheBackend();

}  // namespace platform
