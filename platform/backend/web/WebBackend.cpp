#include "platform/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>

#include "platform/ui/WinApp.h"

// The page's side (WebPage.js). Each runs on the page's thread while the calling worker
// waits for it, so the pointers it is given stay valid for the call.
extern "C" {
int rl_web_open();
void rl_web_create_window(std::uint32_t id, int width, int height, std::uint32_t owner, const char* titleUtf8);
void rl_web_destroy_window(std::uint32_t id);
void rl_web_present(std::uint32_t id, const std::uint32_t* pixels, int stride, int left, int top, int right,
                    int bottom);
void rl_web_set_title(std::uint32_t id, const char* titleUtf8);
void rl_web_set_icon(std::uint32_t id, const std::uint32_t* argb, int width, int height);
void rl_web_show(std::uint32_t id, int visible);
void rl_web_place(std::uint32_t id, int x, int y);
void rl_web_screen_size(int* width, int* height);
}

namespace platform {

IBackend& TheBackend() { return web::Page(); }

namespace web {

CWebBackend& Page() {
  static CWebBackend* page = new CWebBackend;  // the page's thread may call in until the end
  return *page;
}

// --- Windows --------------------------------------------------------------------------------

CWebWindow::CWebWindow(std::uint32_t id, const WindowDesc& desc)
    : m_nId(id),
      m_nWidth(std::max(desc.width, 1)),
      m_nHeight(std::max(desc.height, 1)),
      m_pixels(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0),
      m_ptPosition(desc.position) {
  const std::uint32_t owner = desc.owner != nullptr ? desc.owner->Id() : 0;
  rl_web_create_window(m_nId, m_nWidth, m_nHeight, owner, desc.titleUtf8.c_str());
  Page().Place(m_nId, m_ptPosition);
}

CWebWindow::~CWebWindow() {
  Page().Forget(m_nId);
  rl_web_destroy_window(m_nId);
}

SurfaceView CWebWindow::Surface() { return SurfaceView{m_pixels.data(), m_nWidth, m_nHeight, m_nWidth}; }

void CWebWindow::Present(const RECT& rect) {
  const int left = std::clamp(static_cast<int>(rect.left), 0, m_nWidth);
  const int top = std::clamp(static_cast<int>(rect.top), 0, m_nHeight);
  const int right = std::clamp(static_cast<int>(rect.right), left, m_nWidth);
  const int bottom = std::clamp(static_cast<int>(rect.bottom), top, m_nHeight);
  if (right == left || bottom == top) return;
  rl_web_present(m_nId, m_pixels.data(), m_nWidth, left, top, right, bottom);
}

void CWebWindow::SetTitle(std::string_view utf8) { rl_web_set_title(m_nId, std::string(utf8).c_str()); }

void CWebWindow::SetIcon(const IconPixels& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) return;
  rl_web_set_icon(m_nId, icon.argb, icon.width, icon.height);
}

void CWebWindow::Show(bool visible) { rl_web_show(m_nId, visible ? 1 : 0); }

void CWebWindow::SetPosition(POINT screen) {
  m_ptPosition = screen;
  Page().Place(m_nId, screen);
  rl_web_place(m_nId, screen.x, screen.y);
}

POINT CWebWindow::GetCursorScreenPos() const { return Page().Cursor(); }

// --- Backend --------------------------------------------------------------------------------

bool CWebBackend::Open(std::string& error) {
  if (rl_web_open() == 0) {
    error = "this page has no document to draw in";
    return false;
  }
  return true;
}

std::unique_ptr<IBackendWindow> CWebBackend::CreateWindow(const WindowDesc& desc) {
  return std::make_unique<CWebWindow>(m_nNextId++, desc);
}

std::uint32_t CWebBackend::Now() const {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

SIZE CWebBackend::ScreenSize() const {
  int width = 0;
  int height = 0;
  rl_web_screen_size(&width, &height);
  return SIZE{std::max(width, 1), std::max(height, 1)};
}

void CWebBackend::Place(std::uint32_t window, POINT screen) {
  std::lock_guard lock(m_mutex);
  m_positions[window] = screen;
}

void CWebBackend::Forget(std::uint32_t window) {
  std::lock_guard lock(m_mutex);
  m_positions.erase(window);
}

POINT CWebBackend::Cursor() const {
  std::lock_guard lock(m_mutex);
  return m_ptCursor;
}

void CWebBackend::Push(const BackendEvent& event) {
  BackendEvent stamped = event;
  stamped.time = Now();
  std::lock_guard lock(m_mutex);
  if (event.kind == BackendEvent::Kind::MouseMove || event.kind == BackendEvent::Kind::ButtonDown ||
      event.kind == BackendEvent::Kind::ButtonUp) {
    const auto place = m_positions.find(event.window);
    if (place != m_positions.end()) m_ptCursor = POINT{place->second.x + event.x, place->second.y + event.y};
  }
  m_events.push_back(stamped);
  m_woken.notify_all();
}

void CWebBackend::PageHidden() { KeptStateChanged(); }

void CWebBackend::KeptStateChanged() {
  // The save runs on the user-interface thread, at its next wait for events: the caller may
  // be a worker, or the page's thread, which must never wait for the file.
  std::lock_guard lock(m_mutex);
  m_bSave = true;
  m_bWake = true;
  m_woken.notify_all();
}

void CWebBackend::Wake() {
  std::lock_guard lock(m_mutex);
  m_bWake = true;
  m_woken.notify_all();
}

bool CWebBackend::PopLocked(BackendEvent& event) {
  if (!m_events.empty()) {
    event = m_events.front();
    m_events.pop_front();
    return true;
  }
  if (m_bWake) {
    m_bWake = false;
    event = BackendEvent{};
    event.kind = BackendEvent::Kind::Wake;
    event.time = Now();
    return true;
  }
  return false;
}

void CWebBackend::SaveIfAsked() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_bSave) return;
    m_bSave = false;
  }
  if (CWinApp* app = AfxGetApp(); app != nullptr) app->SaveAllModified();
}

bool CWebBackend::WaitEvent(BackendEvent& event, int timeoutMs) {
  SaveIfAsked();
  std::unique_lock lock(m_mutex);
  const auto ready = [this] { return !m_events.empty() || m_bWake; };
  if (timeoutMs < 0) {
    m_woken.wait(lock, ready);
  } else if (timeoutMs > 0) {
    m_woken.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
  }
  return PopLocked(event);
}

}  // namespace web
}  // namespace platform

// The page's thread hands its input in here (WebPage.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void rl_web_push(int kind, std::uint32_t window, int x, int y, int button, unsigned key, int alt) {
  using Kind = platform::BackendEvent::Kind;
  // The page sends input and the close box only.
  if (kind < static_cast<int>(Kind::MouseMove) || kind > static_cast<int>(Kind::Exposed)) return;
  platform::BackendEvent event;
  event.kind = static_cast<Kind>(kind);
  event.window = window;
  event.x = x;
  event.y = y;
  event.button = button;
  event.key = key;
  event.alt = alt != 0;
  platform::web::Page().Push(event);
}

EMSCRIPTEN_KEEPALIVE void rl_web_page_hidden() { platform::web::Page().PageHidden(); }
}
