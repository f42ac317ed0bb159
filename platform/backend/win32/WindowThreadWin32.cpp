#include "platform/backend/win32/WindowThreadWin32.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/WholeScale.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"RingleaperWindow";
constexpr UINT kCallMessage = WM_APP + 1;
// How long a logoff is held for the game to save and end; the system ends the process
// once the answer comes, so the wait is normally cut short by the process ending.
constexpr DWORD kSessionEndHoldMs = 10000;

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// Calls newer systems have and older ones lack are looked up, never linked.
template <typename Function>
Function User32Call(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const FARPROC proc = user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

// The resolution of the screen as the whole process sees it (the main monitor's on a
// system that knows no more).
UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// The resolution of the monitor the window is on, where the system tells it per window.
UINT WindowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Call<GetDpiForWindowFn>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(hwnd) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

// One real window: its handle, the pixels last presented (what WM_PAINT shows, each pixel
// a scale x scale block of the client area), and the icons and menu items it owns.
struct NativeWindow {
  std::uint32_t id = 0;
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  std::atomic<int> scale{1};  // set on the window thread
  std::mutex pixelLock;
  std::vector<std::uint32_t> pixels;
  bool presented = false;    // user-interface thread only
  bool wantVisible = false;  // user-interface thread only
  HICON bigIcon = nullptr;   // window thread only
  HICON smallIcon = nullptr;
  std::vector<UINT> addedMenuIds;
  bool addedMenuSeparators = false;
  bool minimized = false;
};

HICON IconFromPixels(const NativeIcon& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = icon.width;
  header.bV5Height = -icon.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  std::memcpy(bits, icon.argb, static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4);
  std::vector<BYTE> zeros(static_cast<std::size_t>((icon.width + 15) / 16 * 2) * static_cast<std::size_t>(icon.height),
                          0);
  HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, zeros.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON result = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return result;
}

}  // namespace

struct CWindowThread::State {
  std::mutex startLock;
  bool started = false;
  std::string startError;
  DWORD threadId = 0;
  HWND control = nullptr;  // message-only window that runs calls on the thread

  std::mutex windowsLock;
  std::map<std::uint32_t, std::shared_ptr<NativeWindow>> windows;
  std::uint32_t nextId = 1;

  std::mutex eventLock;
  std::condition_variable eventReady;
  std::deque<NativeEvent> events;

  std::function<void()> sessionEndHandler;  // set before the thread starts

  std::shared_ptr<NativeWindow> Find(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(windowsLock);
    const auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second;
  }

  void Push(const NativeEvent& event) {
    {
      std::lock_guard<std::mutex> lock(eventLock);
      events.push_back(event);
    }
    eventReady.notify_one();
  }

  // Runs work on the window thread and waits for it.
  void Call(const std::function<void()>& work) {
    if (GetCurrentThreadId() == threadId) {
      work();
      return;
    }
    SendMessageW(control, kCallMessage, 0, reinterpret_cast<LPARAM>(&work));
  }

  void Run(std::promise<void>& ready);
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam);
  static void FitToScale(NativeWindow& window, UINT dpi, const RECT* place);
  void HoldForSessionEnd();
};

CWindowThread& CWindowThread::Instance() {
  // Never destroyed: the thread runs until the process ends.
  static CWindowThread* instance = new CWindowThread;
  return *instance;
}

CWindowThread::State& CWindowThread::S() {
  static State* state = new State;
  return *state;
}

bool CWindowThread::Start(std::string& error, std::function<void()> onSessionEnd) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.startLock);
  if (s.started) return true;
  s.sessionEndHandler = std::move(onSessionEnd);
  std::promise<void> ready;
  std::future<void> done = ready.get_future();
  try {
    std::thread([&s, &ready] { s.Run(ready); }).detach();
  } catch (const std::system_error&) {
    error = "no thread for the windows";
    return false;
  }
  done.wait();
  if (s.control == nullptr) {
    error = s.startError.empty() ? std::string("the window system refused a window") : s.startError;
    return false;
  }
  s.started = true;
  return true;
}

void CWindowThread::State::Run(std::promise<void>& ready) {
  threadId = GetCurrentThreadId();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The system judges double-clicks by its own time and rectangle.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &State::WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = kWindowClass;
  WNDCLASSEXW controlClass{};
  controlClass.cbSize = sizeof controlClass;
  controlClass.lpfnWndProc = &State::ControlProc;
  controlClass.hInstance = instance;
  controlClass.lpszClassName = L"RingleaperControl";
  if (RegisterClassExW(&wc) == 0 || RegisterClassExW(&controlClass) == 0) {
    startError = "the window class was refused";
    ready.set_value();
    return;
  }
  control = CreateWindowExW(0, L"RingleaperControl", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  ready.set_value();
  if (control == nullptr) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK CWindowThread::State::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCallMessage) {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CWindowThread::State::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) {
    if (message == WM_NCCREATE) {
      window = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
      window->hwnd = hwnd;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return Instance().S().Handle(*window, message, wParam, lParam);
}

LRESULT CWindowThread::State::Handle(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = window.hwnd;
  NativeEvent event;
  event.window = window.id;
  event.time = static_cast<std::uint32_t>(GetMessageTime());
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      {
        std::lock_guard<std::mutex> lock(window.pixelLock);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = window.width;
        info.bmiHeader.biHeight = -window.height;  // top-down, as the surface is
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The whole surface; the system clips it to what needs painting.
        const int scale = window.scale.load();
        if (scale == 1) {
          SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(window.width), static_cast<DWORD>(window.height), 0, 0, 0,
                            static_cast<UINT>(window.height), window.pixels.data(), &info, DIB_RGB_COLORS);
        } else {
          // A whole factor without blending: every pixel repeated, an exact block.
          SetStretchBltMode(dc, COLORONCOLOR);
          StretchDIBits(dc, 0, 0, window.width * scale, window.height * scale, 0, 0, window.width, window.height,
                        window.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        }
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: {
      event.x = ToSurfacePixels(GET_X_LPARAM(lParam), window.scale.load());
      event.y = ToSurfacePixels(GET_Y_LPARAM(lParam), window.scale.load());
      const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_LBUTTONUP;
      event.button = left ? 1 : 3;
      if (message == WM_MOUSEMOVE) {
        event.kind = NativeEvent::Kind::MouseMove;
      } else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
        event.kind = NativeEvent::Kind::ButtonUp;
        if ((wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) ReleaseCapture();
      } else {
        event.kind = NativeEvent::Kind::ButtonDown;
        event.doubleClick = message == WM_LBUTTONDBLCLK;
        // The release comes back even when it happens outside the window.
        SetCapture(hwnd);
      }
      Push(event);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Alt+F4 and Alt+Space are the system's: closing, and its own window menu.
      if (message == WM_SYSKEYDOWN && (wParam == VK_F4 || wParam == VK_SPACE || wParam == VK_MENU)) break;
      event.kind = NativeEvent::Kind::KeyDown;
      event.key = static_cast<unsigned>(wParam);
      event.alt = message == WM_SYSKEYDOWN;
      Push(event);
      return 0;
    case WM_SYSCHAR:
      // Only Alt+Space means something here (the window menu); no beep for the rest.
      if (wParam == L' ') break;
      return 0;
    case WM_SYSCOMMAND:
      // The game's own items of the window menu; the system's are served below.
      if ((wParam & 0xFFFF) < 0xF000) {
        event.kind = NativeEvent::Kind::SystemCommand;
        event.key = static_cast<unsigned>(wParam & 0xFFFF);
        Push(event);
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box, Alt+F4, the task bar: the game decides, as with its own close box.
      event.kind = NativeEvent::Kind::Close;
      Push(event);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED && !window.minimized) {
        window.minimized = true;
        event.kind = NativeEvent::Kind::Minimized;
        Push(event);
      } else if (wParam == SIZE_RESTORED && window.minimized) {
        window.minimized = false;
        event.kind = NativeEvent::Kind::Restored;
        Push(event);
      }
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another resolution, or the resolution changed: a new whole
      // factor, placed where the system suggests.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      FitToScale(window, LOWORD(wParam), suggested);
      return 0;
    }
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != FALSE) HoldForSessionEnd();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Chooses the window's whole factor for a resolution and sizes the frame so that the client
// area is that many times the surface; at `place`'s corner when given, else where it is.
void CWindowThread::State::FitToScale(NativeWindow& window, UINT dpi, const RECT* place) {
  const int scale = WindowScaleForDpi(static_cast<double>(dpi));
  window.scale.store(scale);
  const HWND hwnd = window.hwnd;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  const int width = window.width * scale;
  const int height = window.height * scale;
  RECT frame{0, 0, width, height};
  // The frame of the monitor's resolution where the system can say, else the system's.
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Call<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (adjustForDpi == nullptr || !adjustForDpi(&frame, style, FALSE, exStyle, dpi)) {
    frame = RECT{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (place == nullptr) flags |= SWP_NOMOVE;
  const int x = place != nullptr ? place->left : 0;
  const int y = place != nullptr ? place->top : 0;
  SetWindowPos(hwnd, nullptr, x, y, frame.right - frame.left, frame.bottom - frame.top, flags);
  // Whatever the frame really takes (a system whose frame follows another resolution than
  // the one asked about), the client area is what counts.
  RECT client{};
  GetClientRect(hwnd, &client);
  if (client.right != width || client.bottom != height) {
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                 outer.bottom - outer.top + height - client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The session ends once this answer is given, so it is not given until the game has
// closed its dialogs the way their close boxes do, saved, and ended (which ends this
// thread with the process); the messages of the windows go on being served meanwhile.
void CWindowThread::State::HoldForSessionEnd() {
  if (sessionEndHandler) sessionEndHandler();
  const ULONGLONG until = GetTickCount64() + kSessionEndHoldMs;
  for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

std::uint32_t CWindowThread::Create(const NativeWindowDesc& desc) {
  State& s = S();
  auto window = std::make_shared<NativeWindow>();
  window->width = std::max(desc.width, 1);
  window->height = std::max(desc.height, 1);
  // Until the first present: the system's dialog face, never stale or black pixels.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t xrgb = (static_cast<std::uint32_t>(GetRValue(face)) << 16) |
                             (static_cast<std::uint32_t>(GetGValue(face)) << 8) | GetBValue(face);
  window->pixels.assign(static_cast<std::size_t>(window->width) * static_cast<std::size_t>(window->height), xrgb);
  {
    std::lock_guard<std::mutex> lock(s.windowsLock);
    window->id = s.nextId++;
  }
  const std::shared_ptr<NativeWindow> owner = desc.owner != 0 ? s.Find(desc.owner) : nullptr;
  s.Call([&] {
    // The frame the dialog asks for: caption and window menu, the boxes it names, a fixed
    // size. A dialog frame (DS_MODALFRAME) is the system's dialog border.
    constexpr std::uint32_t kModalFrame = 0x80;
    DWORD style =
        WS_POPUP | WS_CLIPSIBLINGS | (desc.style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    if ((style & WS_CAPTION) == 0) style |= WS_CAPTION;
    DWORD exStyle = (desc.style & kModalFrame) != 0 ? WS_EX_DLGMODALFRAME : 0;
    // The main window is the game's button in the task bar; an owned box is not.
    if (owner == nullptr) exStyle |= WS_EX_APPWINDOW;
    RECT frame{0, 0, window->width, window->height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const std::wstring title = Widen(desc.titleUtf8);
    HWND hwnd =
        CreateWindowExW(exStyle, kWindowClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, owner != nullptr ? owner->hwnd : nullptr,
                        nullptr, GetModuleHandleW(nullptr), window.get());
    if (hwnd == nullptr) return;
    // On a screen of more than 96 dpi the window is shown a whole number of times larger.
    State::FitToScale(*window, WindowDpi(hwnd), nullptr);
    // Only what the frame allows stays in the window menu, as in a dialog of the system.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (menu != nullptr) {
      DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
      if ((style & WS_MAXIMIZEBOX) == 0) DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
      if ((style & WS_MINIMIZEBOX) == 0) DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
      if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0) DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    }
  });
  if (window->hwnd == nullptr) return 0;
  std::lock_guard<std::mutex> lock(s.windowsLock);
  s.windows[window->id] = window;
  return window->id;
}

void CWindowThread::Destroy(std::uint32_t id) {
  State& s = S();
  std::shared_ptr<NativeWindow> window;
  {
    std::lock_guard<std::mutex> lock(s.windowsLock);
    const auto it = s.windows.find(id);
    if (it == s.windows.end()) return;
    window = it->second;
    s.windows.erase(it);
  }
  s.Call([&] {
    DestroyWindow(window->hwnd);
    if (window->bigIcon != nullptr) DestroyIcon(window->bigIcon);
    if (window->smallIcon != nullptr) DestroyIcon(window->smallIcon);
  });
}

void CWindowThread::Present(std::uint32_t id, const std::uint32_t* pixels, int stride, int left, int top, int right,
                            int bottom) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr || pixels == nullptr) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, window->width);
  bottom = std::min(bottom, window->height);
  if (right <= left || bottom <= top) return;
  {
    std::lock_guard<std::mutex> lock(window->pixelLock);
    for (int y = top; y < bottom; ++y) {
      std::memcpy(window->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(window->width) + left,
                  pixels + static_cast<std::ptrdiff_t>(y) * stride + left, static_cast<std::size_t>(right - left) * 4);
    }
  }
  const int scale = window->scale.load();
  const RECT changed{left * scale, top * scale, right * scale, bottom * scale};
  InvalidateRect(window->hwnd, &changed, FALSE);
  // A window asked to show before anything was drawn shows with its first picture.
  if (!window->presented) {
    window->presented = true;
    if (window->wantVisible) Show(id, true);
  }
}

void CWindowThread::SetTitle(std::uint32_t id, const std::string& utf8) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  const std::wstring title = Widen(utf8);
  S().Call([&] { SetWindowTextW(window->hwnd, title.c_str()); });
}

void CWindowThread::SetIcons(std::uint32_t id, const NativeIcon& big, const NativeIcon& small) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  S().Call([&] {
    HICON bigIcon = IconFromPixels(big);
    HICON smallIcon = IconFromPixels(small);
    if (bigIcon != nullptr) {
      SendMessageW(window->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
      if (window->bigIcon != nullptr) DestroyIcon(window->bigIcon);
      window->bigIcon = bigIcon;
    }
    if (smallIcon != nullptr) {
      SendMessageW(window->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
      if (window->smallIcon != nullptr) DestroyIcon(window->smallIcon);
      window->smallIcon = smallIcon;
    }
  });
}

void CWindowThread::Show(std::uint32_t id, bool visible) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  window->wantVisible = visible;
  if (visible && !window->presented) return;
  S().Call([&] {
    if (!visible) {
      ShowWindow(window->hwnd, SW_HIDE);
      return;
    }
    ShowWindow(window->hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(window->hwnd);
    UpdateWindow(window->hwnd);
  });
}

void CWindowThread::Raise(std::uint32_t id) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window != nullptr) S().Call([&] { SetForegroundWindow(window->hwnd); });
}

void CWindowThread::Minimize(std::uint32_t id) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window != nullptr) S().Call([&] { ShowWindow(window->hwnd, SW_MINIMIZE); });
}

void CWindowThread::Restore(std::uint32_t id) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window != nullptr) S().Call([&] { ShowWindow(window->hwnd, SW_RESTORE); });
}

void CWindowThread::GetPosition(std::uint32_t id, int& x, int& y) {
  x = 0;
  y = 0;
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(window->hwnd, &origin);
  x = ToSurfacePixels(origin.x, window->scale.load());
  y = ToSurfacePixels(origin.y, window->scale.load());
}

void CWindowThread::SetPosition(std::uint32_t id, int x, int y) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  S().Call([&] {
    // The position is the client area's; the frame goes around it.
    RECT frame{};
    GetWindowRect(window->hwnd, &frame);
    POINT origin{0, 0};
    ClientToScreen(window->hwnd, &origin);
    const int scale = window->scale.load();
    SetWindowPos(window->hwnd, nullptr, x * scale - (origin.x - frame.left), y * scale - (origin.y - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void CWindowThread::SetMenuItems(std::uint32_t id, const std::vector<NativeMenuItem>& items) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  if (window == nullptr) return;
  S().Call([&] {
    HMENU menu = GetSystemMenu(window->hwnd, FALSE);
    if (menu == nullptr) return;
    // Items handed over before are replaced, never doubled.
    if (!window->addedMenuIds.empty() || window->addedMenuSeparators) {
      GetSystemMenu(window->hwnd, TRUE);
      window->addedMenuIds.clear();
      window->addedMenuSeparators = false;
      menu = GetSystemMenu(window->hwnd, FALSE);
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window->hwnd, GWL_STYLE));
      DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
      if ((style & WS_MAXIMIZEBOX) == 0) DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
      if ((style & WS_MINIMIZEBOX) == 0) DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
      if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0) DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    }
    for (const NativeMenuItem& item : items) {
      if (item.separator) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        window->addedMenuSeparators = true;
        continue;
      }
      const std::wstring text = Widen(item.textUtf8);
      AppendMenuW(menu, MF_STRING | (item.grayed ? MF_GRAYED : 0), item.id, text.c_str());
      window->addedMenuIds.push_back(item.id);
    }
  });
}

void CWindowThread::OpenMenu(std::uint32_t id) {
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  // The same as Alt+Space; posted, so the caller does not sit in the menu's own loop.
  if (window != nullptr) PostMessageW(window->hwnd, WM_SYSCOMMAND, SC_KEYMENU, L' ');
}

bool CWindowThread::WaitEvent(NativeEvent& event, int timeoutMs) {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.eventLock);
  const auto ready = [&] { return !s.events.empty(); };
  if (timeoutMs < 0) {
    s.eventReady.wait(lock, ready);
  } else if (timeoutMs > 0) {
    if (!s.eventReady.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) return false;
  } else if (!ready()) {
    return false;
  }
  event = s.events.front();
  s.events.pop_front();
  return true;
}

void CWindowThread::Wake() {
  NativeEvent event;
  event.kind = NativeEvent::Kind::Wake;
  event.time = GetTickCount();
  S().Push(event);
}

std::uint32_t CWindowThread::Now() { return static_cast<std::uint32_t>(GetTickCount()); }

void CWindowThread::CursorPosition(std::uint32_t id, int& x, int& y) {
  POINT pt{0, 0};
  GetCursorPos(&pt);
  const std::shared_ptr<NativeWindow> window = S().Find(id);
  const int scale = window != nullptr ? window->scale.load() : 1;
  x = ToSurfacePixels(pt.x, scale);
  y = ToSurfacePixels(pt.y, scale);
}

void CWindowThread::WorkAreaSize(int& width, int& height) {
  RECT area{};
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    width = area.right - area.left;
    height = area.bottom - area.top;
  } else {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
  // In the pixels of the game's world, as a window of the main screen shows them.
  const int scale = WindowScaleForDpi(static_cast<double>(SystemDpi()));
  width /= scale;
  height /= scale;
}

}  // namespace platform::win32
