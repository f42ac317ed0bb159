#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <chrono>

#include "platform/ui/PixelScale.h"
#include "platform/ui/UiLoop.h"

namespace platform {

IBackend& TheBackend() { return headless::Screen(); }

namespace headless {

CHeadlessBackend& Screen() {
  static CHeadlessBackend* screen = new CHeadlessBackend;  // outlives every window
  return *screen;
}

// --- Windows --------------------------------------------------------------------------------

CHeadlessWindow::CHeadlessWindow(std::uint32_t id, const WindowDesc& desc, int scale)
    : m_nId(id),
      m_nWidth(std::max(desc.width, 1)),
      m_nHeight(std::max(desc.height, 1)),
      m_pixels(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0),
      m_nScale(std::clamp(scale, 1, kMaxWindowScale)),
      m_frame(m_pixels.size() * static_cast<std::size_t>(m_nScale) * static_cast<std::size_t>(m_nScale), 0xFFFFFFFFu),
      m_strTitle(desc.titleUtf8),
      m_pOwner(desc.owner) {}

SurfaceView CHeadlessWindow::Surface() { return SurfaceView{m_pixels.data(), m_nWidth, m_nHeight, m_nWidth}; }

void CHeadlessWindow::Present(const RECT& rect) {
  ++m_nPresents;
  m_rcLastPresent = rect;
  PresentScaled(Surface(), rect, m_nScale, m_frame.data(), static_cast<std::ptrdiff_t>(m_nWidth) * m_nScale);
}

void CHeadlessWindow::SetIcon(const IconPixels& icon) { m_nIconWidth = icon.width; }

void CHeadlessWindow::SetIconImages(const std::vector<IconPixels>& images) {
  ++m_nIconLists;
  m_iconWidths.clear();
  for (const IconPixels& image : images) m_iconWidths.push_back(image.width);
}

POINT CHeadlessWindow::GetCursorScreenPos() const { return Screen().Cursor(); }

COLORREF CHeadlessWindow::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0xFFFFFFFFu;
  const std::uint32_t p =
      m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
  return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF), static_cast<BYTE>(p & 0xFF));
}

COLORREF CHeadlessWindow::FramePixel(int x, int y) const {
  const SIZE size = FrameSize();
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0xFFFFFFFFu;
  const std::uint32_t p =
      m_frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)];
  if (p == 0xFFFFFFFFu) return p;  // never presented
  return FromPixel(p & 0xFFFFFFu);
}

namespace {

// The backend's window objects are handed to the window layer, which owns them; the list
// here only finds them, so a window tells the backend when it goes.
class COwnedWindow : public CHeadlessWindow {
 public:
  using CHeadlessWindow::CHeadlessWindow;
  ~COwnedWindow() override { Screen().Forget(this); }
};

}  // namespace

// --- Backend --------------------------------------------------------------------------------

bool CHeadlessBackend::Open(std::string& error) {
  if (!m_strOpenFailure.empty()) {
    error = m_strOpenFailure;
    return false;
  }
  return true;
}

std::unique_ptr<IBackendWindow> CHeadlessBackend::CreateWindow(const WindowDesc& desc) {
  auto window = std::make_unique<COwnedWindow>(m_nNextId++, desc, m_nWindowScale);
  m_windows.push_back(window.get());
  return window;
}

void CHeadlessBackend::Forget(CHeadlessWindow* window) {
  m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

std::uint32_t CHeadlessBackend::Now() const {
  if (m_bManualClock) return m_nClock;
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void CHeadlessBackend::Reset() {
  std::lock_guard lock(m_mutex);
  m_queue.ClearInput();
  m_steps.clear();
  // A wake-up the loop has not seen yet stays: the loop counts on getting it.
  m_nWakes = 0;
  m_nPollMs = 20;
  m_bManualClock = false;
  m_strOpenFailure.clear();
  m_nWindowScale = 1;
  m_doubleClick = DoubleClickSettings{};
  // A session a test ended stays ended for that test only.
  CUiLoop::Instance().ForgetSessionEnd();
}

void CHeadlessBackend::SetWindowScale(int scale) { m_nWindowScale = std::clamp(scale, 1, kMaxWindowScale); }

void CHeadlessBackend::AddStep(std::function<bool()> step) { m_steps.push_back(std::move(step)); }

void CHeadlessBackend::UseManualClock(std::uint32_t start) {
  m_bManualClock = true;
  m_nClock = start;
}

void CHeadlessBackend::AdvanceClock(std::uint32_t ms) { m_nClock += ms; }

void CHeadlessBackend::Push(BackendEvent event) {
  if (event.time == 0) event.time = Now();
  std::lock_guard lock(m_mutex);
  m_queue.Push(event);
}

bool CHeadlessBackend::WaitEvent(BackendEvent& event, int timeoutMs) {
  {
    std::lock_guard lock(m_mutex);
    if (m_queue.Pop(event, Now())) return true;
  }
  if (timeoutMs == 0) return false;

  // The loop is idle: the script's turn.
  if (m_steps.empty()) {
    if (CHeadlessWindow* top = TopWindow(); top != nullptr) Close(top);
    std::lock_guard lock(m_mutex);
    return m_queue.Pop(event, Now());
  }
  std::function<bool()> step = m_steps.front();
  if (step()) {
    m_steps.pop_front();
    std::lock_guard lock(m_mutex);
    return m_queue.Pop(event, Now());
  }

  int wait = timeoutMs;
  if (m_nPollMs >= 0 && (wait < 0 || wait > m_nPollMs)) wait = m_nPollMs;
  if (m_bManualClock) {
    if (wait > 0) m_nClock += static_cast<std::uint32_t>(wait);
    std::lock_guard lock(m_mutex);
    return m_queue.Pop(event, Now());
  }
  std::unique_lock lock(m_mutex);
  const auto ready = [this] { return m_queue.Ready(); };
  if (wait < 0) {
    m_woken.wait(lock, ready);
  } else {
    m_woken.wait_for(lock, std::chrono::milliseconds(wait), ready);
  }
  return m_queue.Pop(event, Now());
}

void CHeadlessBackend::Wake() {
  std::lock_guard lock(m_mutex);
  m_queue.Wake();
  ++m_nWakes;
  m_woken.notify_all();
}

int CHeadlessBackend::WakeCount() const {
  std::lock_guard lock(m_mutex);
  return m_nWakes;
}

void CHeadlessBackend::KeptStateChanged() {
  std::lock_guard lock(m_mutex);
  ++m_nKeptStateChanges;
}

int CHeadlessBackend::KeptStateChangeCount() const {
  std::lock_guard lock(m_mutex);
  return m_nKeptStateChanges;
}

// --- Input ----------------------------------------------------------------------------------

namespace {

// The window system's pixels are mapped back to the surface's, as a real backend does.
BackendEvent MouseEvent(BackendEvent::Kind kind, CHeadlessWindow* window, int x, int y, std::uint32_t time,
                        int button) {
  BackendEvent e;
  e.kind = kind;
  e.window = window != nullptr ? window->Id() : 0;
  const int scale = window != nullptr ? window->Scale() : 1;
  e.x = ToSurfacePixels(x, scale);
  e.y = ToSurfacePixels(y, scale);
  e.time = time;
  e.button = button;
  return e;
}

POINT CursorAt(const CHeadlessWindow* window, int x, int y) {
  const POINT origin = window->GetPosition();
  return POINT{origin.x + ToSurfacePixels(x, window->Scale()), origin.y + ToSurfacePixels(y, window->Scale())};
}

}  // namespace

void CHeadlessBackend::MouseMove(CHeadlessWindow* window, int x, int y, std::uint32_t time) {
  if (window != nullptr) m_ptCursor = CursorAt(window, x, y);
  Push(MouseEvent(BackendEvent::Kind::MouseMove, window, x, y, time, 0));
}

void CHeadlessBackend::Press(CHeadlessWindow* window, int x, int y, std::uint32_t time, int button) {
  if (window != nullptr) m_ptCursor = CursorAt(window, x, y);
  Push(MouseEvent(BackendEvent::Kind::ButtonDown, window, x, y, time, button));
}

void CHeadlessBackend::Release(CHeadlessWindow* window, int x, int y, std::uint32_t time, int button) {
  if (window != nullptr) m_ptCursor = CursorAt(window, x, y);
  Push(MouseEvent(BackendEvent::Kind::ButtonUp, window, x, y, time, button));
}

void CHeadlessBackend::Click(CHeadlessWindow* window, int x, int y, std::uint32_t time, int button) {
  MouseMove(window, x, y, time);
  Press(window, x, y, time, button);
  Release(window, x, y, time, button);
}

void CHeadlessBackend::Key(CHeadlessWindow* window, UINT vk, bool alt) {
  BackendEvent e;
  e.kind = BackendEvent::Kind::KeyDown;
  e.window = window != nullptr ? window->Id() : 0;
  e.key = vk;
  e.alt = alt;
  Push(e);
}

namespace {

BackendEvent WindowEvent(BackendEvent::Kind kind, CHeadlessWindow* window) {
  BackendEvent e;
  e.kind = kind;
  e.window = window != nullptr ? window->Id() : 0;
  return e;
}

}  // namespace

void CHeadlessBackend::Close(CHeadlessWindow* window) { Push(WindowEvent(BackendEvent::Kind::Close, window)); }

void CHeadlessBackend::Minimize(CHeadlessWindow* window) {
  if (window != nullptr) window->Minimize();
  Push(WindowEvent(BackendEvent::Kind::Minimized, window));
}

void CHeadlessBackend::Restore(CHeadlessWindow* window) {
  if (window != nullptr) window->Restore();
  Push(WindowEvent(BackendEvent::Kind::Restored, window));
}

void CHeadlessBackend::Expose(CHeadlessWindow* window) { Push(WindowEvent(BackendEvent::Kind::Exposed, window)); }

}  // namespace headless
}  // namespace platform
