/*
 * Puts the window layer's backend interface on top of the one CWindowThread, which does the native
 * work. A window here is an id plus its own pixel buffer: the window layer paints into the buffer
 * through Surface, and Present hands the changed rectangle to the thread. Events come back through
 * WaitEvent, which translates them into the window layer's type. Open starts the thread and so
 * comes before any window is created.
 */
#include "platform/backend/win32/Win32Backend.h"

#include <algorithm>

#include "platform/backend/win32/WindowThreadWin32.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/UiLoop.h"

namespace platform {

// Made on the first call and never deleted, so no destructor runs for it at process exit. The
// language guarantees a single initialisation even if several threads arrive at once.
IBackend& TheBackend() {
  static win32::CWin32Backend* backend = new win32::CWin32Backend;  // outlives every window
  return *backend;
}

namespace win32 {
namespace {

CWindowThread& Thread() { return CWindowThread::Instance(); }

// Copies the pointer, not the pixels, so the caller's image must stay alive at least until the
// call it is passed to returns.
NativeIcon ToNative(const IconPixels& icon) { return NativeIcon{icon.argb, icon.width, icon.height}; }

}  // namespace

// --- Windows --------------------------------------------------------------------------------

CWin32Window::CWin32Window(std::uint32_t id, int width, int height)
    : m_nId(id),
      m_nWidth(width),
      m_nHeight(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

// The native window goes with this object, so the id must not be used afterwards.
CWin32Window::~CWin32Window() { Thread().Destroy(m_nId); }

// The width appears again as the last value because rows follow each other without padding: in a
// surface 320 wide, pixel (5, 2) is at 2 * 320 + 5 = 645.
SurfaceView CWin32Window::Surface() { return SurfaceView{m_pixels.data(), m_nWidth, m_nHeight, m_nWidth}; }

// Passes the start of the whole buffer and its row width, not the start of the rectangle, so the
// rectangle stays in surface coordinates.
void CWin32Window::Present(const RECT& rect) {
  Thread().Present(m_nId, m_pixels.data(), m_nWidth, rect.left, rect.top, rect.right, rect.bottom);
}

void CWin32Window::SetTitle(std::string_view utf8) { Thread().SetTitle(m_nId, std::string(utf8)); }

void CWin32Window::SetIcons(const IconPixels& big, const IconPixels& small) {
  Thread().SetIcons(m_nId, ToNative(big), ToNative(small));
}

// Builds the full list anew on each call; an empty one is passed on as well.
void CWin32Window::SetWindowMenu(const std::vector<WindowMenuItem>& added) {
  std::vector<NativeMenuItem> items;
  items.reserve(added.size());
  for (const WindowMenuItem& item : added)
    items.push_back(NativeMenuItem{item.id, item.textUtf8, item.separator, item.grayed});
  Thread().SetMenuItems(m_nId, items);
}

void CWin32Window::OpenWindowMenu() { Thread().OpenMenu(m_nId); }

void CWin32Window::Show(bool visible) { Thread().Show(m_nId, visible); }

void CWin32Window::Raise() { Thread().Raise(m_nId); }

void CWin32Window::Minimize() { Thread().Minimize(m_nId); }

void CWin32Window::Restore() { Thread().Restore(m_nId); }

POINT CWin32Window::GetPosition() const {
  // Starting from zero gives a defined answer, (0, 0), should the call leave the values alone.
  int x = 0;
  int y = 0;
  Thread().GetPosition(m_nId, x, y);
  return POINT{x, y};
}

void CWin32Window::SetPosition(POINT screen) { Thread().SetPosition(m_nId, screen.x, screen.y); }

POINT CWin32Window::GetCursorScreenPos() const {
  int x = 0;
  int y = 0;
  Thread().CursorPosition(m_nId, x, y);
  return POINT{x, y};
}

// --- Backend --------------------------------------------------------------------------------

bool CWin32Backend::Open(std::string& error) {
  // A logoff ends the game the way every other end of the session does: the dialogs close
  // as their close boxes would, and the one exit path saves.
  return Thread().Start(error, [] { CUiLoop::Instance().EndSession(kEndedByLogoff); });
}

std::unique_ptr<IBackendWindow> CWin32Backend::CreateWindow(const WindowDesc& desc) {
  NativeWindowDesc native;
  // A size of zero or less becomes 1, so 0 x 200 makes a window of 1 x 200. The pixel buffer is
  // then never empty, and no negative number reaches the constructor's conversion to size_t, where
  // it would turn into an enormous allocation.
  native.width = std::max(desc.width, 1);
  native.height = std::max(desc.height, 1);
  native.titleUtf8 = desc.titleUtf8;
  // Id 0 stands for no owner, which fits with Create using 0 to report failure.
  native.owner = desc.owner != nullptr ? desc.owner->Id() : 0;
  native.style = desc.style;
  const std::uint32_t id = Thread().Create(native);
  if (id == 0) return nullptr;
  // Takes the clamped size rather than the one in desc, so the buffer has the same dimensions the
  // native window was asked for.
  return std::make_unique<CWin32Window>(id, native.width, native.height);
}

bool CWin32Backend::WaitEvent(BackendEvent& event, int timeoutMs) {
  NativeEvent native;
  // On a time-out or any other false result the caller's event is left untouched.
  if (!Thread().WaitEvent(native, timeoutMs)) return false;
  // The caller may pass the same event again and again; the reset keeps fields not set below from
  // carrying over old values.
  event = BackendEvent{};
  event.window = native.window;
  event.x = native.x;
  event.y = native.y;
  event.button = native.button;
  event.key = native.key;
  event.alt = native.alt;
  event.doubleClick = native.doubleClick;
  event.time = native.time;
  // Kinds are matched by name, not cast, so the two enums need not number their values alike.
  // There is no default case: a kind added to NativeEvent needs its own case here, or the event
  // goes out with the kind the reset gave it.
  switch (native.kind) {
    case NativeEvent::Kind::MouseMove:
      event.kind = BackendEvent::Kind::MouseMove;
      break;
    case NativeEvent::Kind::ButtonDown:
      event.kind = BackendEvent::Kind::ButtonDown;
      break;
    case NativeEvent::Kind::ButtonUp:
      event.kind = BackendEvent::Kind::ButtonUp;
      break;
    case NativeEvent::Kind::KeyDown:
      event.kind = BackendEvent::Kind::KeyDown;
      break;
    case NativeEvent::Kind::Close:
      event.kind = BackendEvent::Kind::Close;
      break;
    case NativeEvent::Kind::Minimized:
      event.kind = BackendEvent::Kind::Minimized;
      break;
    case NativeEvent::Kind::Restored:
      event.kind = BackendEvent::Kind::Restored;
      break;
    case NativeEvent::Kind::SystemCommand:
      event.kind = BackendEvent::Kind::SystemCommand;
      break;
    case NativeEvent::Kind::Wake:
      event.kind = BackendEvent::Kind::Wake;
      break;
  }
  return true;
}

void CWin32Backend::Wake() { Thread().Wake(); }

std::uint32_t CWin32Backend::Now() const { return CWindowThread::Now(); }

SIZE CWin32Backend::ScreenSize() const {
  int width = 0;
  int height = 0;
  // Asked of the class, not of the instance, so it does not go through Thread() as the window
  // calls do.
  CWindowThread::WorkAreaSize(width, height);
  return SIZE{width, height};
}

}  // namespace win32
}  // namespace platform
