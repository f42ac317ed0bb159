#include "platform/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/ui/WinApp.h"

// The page's side (WebPage.js), run on the page's thread in the order they are called.
// Those that answer, and present, run while the calling worker waits, so the pointers they
// are given stay valid for the call. The others are left to the page so the worker goes on
// at once (each wait is a round trip through the page's event loop): they take a copy made
// with malloc, which the page frees once it has read it.
extern "C" {
int rl_web_open();
void rl_web_create_window(std::uint32_t id, int width, int height, std::uint32_t owner, char* titleUtf8);
void rl_web_destroy_window(std::uint32_t id);
void rl_web_present(std::uint32_t id, const std::uint32_t* rgba, int left, int top, int right, int bottom);
void rl_web_set_title(std::uint32_t id, char* titleUtf8);
void rl_web_set_icon(std::uint32_t id, std::uint32_t* argb, int width, int height);
void rl_web_show(std::uint32_t id, int visible);
void rl_web_place(std::uint32_t id, int x, int y);
void rl_web_screen_size(int* width, int* height);
}

namespace {

// A copy for a call the page makes later; the page frees it.
char* PageCopy(std::string_view text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace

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
  rl_web_create_window(m_nId, m_nWidth, m_nHeight, owner, PageCopy(desc.titleUtf8));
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
  // The canvas takes bytes R, G, B, A; turned here, in compiled code, the page's thread only
  // copies them (in script the same loop is the larger part of a first frame).
  const auto width = static_cast<std::size_t>(right - left);
  m_rgba.resize(width * static_cast<std::size_t>(bottom - top));
  std::uint32_t* out = m_rgba.data();
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth);
    for (int x = left; x < right; ++x) {
      const std::uint32_t p = row[x];
      *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
  rl_web_present(m_nId, m_rgba.data(), left, top, right, bottom);
}

void CWebWindow::SetTitle(std::string_view utf8) { rl_web_set_title(m_nId, PageCopy(utf8)); }

void CWebWindow::SetIcon(const IconPixels& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) return;
  const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(icon.width) * icon.height;
  auto* copy = static_cast<std::uint32_t*>(std::malloc(bytes));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, icon.argb, bytes);
  rl_web_set_icon(m_nId, copy, icon.width, icon.height);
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
  m_queue.Push(stamped);
  m_woken.notify_all();
}

void CWebBackend::PageHidden() { KeptStateChanged(); }

void CWebBackend::KeptStateChanged() {
  // The save runs on the user-interface thread, at its next wait for events: the caller may
  // be a worker, or the page's thread, which must never wait for the file.
  std::lock_guard lock(m_mutex);
  m_bSave = true;
  m_queue.Wake();
  m_woken.notify_all();
}

void CWebBackend::Wake() {
  std::lock_guard lock(m_mutex);
  m_queue.Wake();
  m_woken.notify_all();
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
  const auto ready = [this] { return m_queue.Ready(); };
  if (timeoutMs < 0) {
    m_woken.wait(lock, ready);
  } else if (timeoutMs > 0) {
    m_woken.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
  }
  return m_queue.Pop(event, Now());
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
