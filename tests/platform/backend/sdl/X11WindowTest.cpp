// Showing a window on a private X server, with a window manager of the test's own that takes
// over the root window's map requests as a real one does. A manager that is still starting
// may drop the first request it gets (a session that starts the game together with its
// manager meets that): the show must not wait for a map that never comes, the window asks
// again until a manager maps it, stops asking once it is hidden, and a window that nobody
// ever maps leaves the event loop free. Without a manager the window maps at once and takes
// the keyboard, as no manager is there to hand it over. A window shown this way still hides.
//
// The test's manager frees a show that is still waiting after a few seconds by mapping the
// window itself, so a show that would wait for ever fails here instead of hanging.
//
// A press that is dragged out of the window and released there is still released on that
// window: the server's own grab of a pressed button sends it there, and the backend must not
// lose it on the way (SDL no longer grabs the pointer itself).
//
// At 1 x only what changed since the last present is sent: frame after frame, the server
// must show exactly what was presented, a part presented alone too; uncovered, the window
// is sent whole again, though nothing in it changed. A new size gives the
// window a new image on the server: the expose after it sends the window whole again, and
// the changes after that reach the screen too, where the new image is smaller as well.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
// Last: Xlib's macros (None, Status, ...) clash with names in the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string file = folders.substr(start, end - start) + "/" + program;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// An Xvfb of the test's own: it picks a free display itself and says which when ready.
class CPrivateServer {
 public:
  CPrivateServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes to the pipe's end as it inherits it.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string fd = std::to_string(fds[1]);
    char* args[] = {const_cast<char*>("Xvfb"),
                    const_cast<char*>("-displayfd"),
                    fd.data(),
                    const_cast<char*>("-screen"),
                    const_cast<char*>("0"),
                    const_cast<char*>("640x480x24"),
                    const_cast<char*>("-nolisten"),
                    const_cast<char*>("tcp"),
                    const_cast<char*>("-noreset"),
                    nullptr};
    if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, args, environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (m_pid > 0 && poll(&ready, 1, 10000) == 1) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) m_name = ":" + number;
  }
  ~CPrivateServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  CPrivateServer(const CPrivateServer&) = delete;
  CPrivateServer& operator=(const CPrivateServer&) = delete;

  const std::string& Name() const { return m_name; }

 private:
  pid_t m_pid = -1;
  std::string m_name;
};

// Takes the root window's map requests and answers all but the first `dropped` of them by
// mapping the window, on a connection and thread of its own. A show still waiting when a
// request is three seconds old is freed: the manager maps the window unasked.
class CTestWindowManager {
 public:
  // Drops the first `dropped` map requests, and every one after the first `answered`.
  CTestWindowManager(const std::string& display, int dropped, int answered = INT_MAX)
      : m_nDropped(dropped), m_nAnswered(answered) {
    m_pDisplay = XOpenDisplay(display.c_str());
    if (m_pDisplay == nullptr) return;
    XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureRedirectMask);
    XSync(m_pDisplay, False);
    m_thread = std::thread([this] { Run(); });
  }
  ~CTestWindowManager() {
    m_bStop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_pDisplay != nullptr) XCloseDisplay(m_pDisplay);
  }
  CTestWindowManager(const CTestWindowManager&) = delete;
  CTestWindowManager& operator=(const CTestWindowManager&) = delete;

  bool IsRunning() const { return m_thread.joinable(); }
  void ShowReturned() { m_bShowReturned = true; }
  int Requests() const { return m_nRequests; }
  bool FreedAWaitingShow() const { return m_bFreed; }

 private:
  void Run() {
    Window waiting = 0;
    Clock::time_point asked{};
    while (!m_bStop) {
      pollfd ready{ConnectionNumber(m_pDisplay), POLLIN, 0};
      poll(&ready, 1, 10);
      while (XPending(m_pDisplay) > 0) {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        if (event.type == MapRequest) {
          waiting = event.xmaprequest.window;
          asked = Clock::now();
          const int n = ++m_nRequests;
          if (n > m_nDropped && n <= m_nAnswered) XMapWindow(m_pDisplay, waiting);
        } else if (event.type == ConfigureRequest) {
          const XConfigureRequestEvent& request = event.xconfigurerequest;
          XWindowChanges changes{};
          changes.x = request.x;
          changes.y = request.y;
          changes.width = request.width;
          changes.height = request.height;
          changes.border_width = request.border_width;
          changes.sibling = request.above;
          changes.stack_mode = request.detail;
          XConfigureWindow(m_pDisplay, request.window, static_cast<unsigned>(request.value_mask), &changes);
        }
      }
      if (waiting != 0 && !m_bShowReturned && !m_bFreed && Clock::now() - asked > std::chrono::seconds(3)) {
        XMapWindow(m_pDisplay, waiting);
        m_bFreed = true;
      }
      XFlush(m_pDisplay);
    }
  }

  Display* m_pDisplay = nullptr;
  const int m_nDropped;
  const int m_nAnswered;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bShowReturned{false};
  std::atomic<bool> m_bFreed{false};
  std::atomic<int> m_nRequests{0};
  std::thread m_thread;
};

// One server and one backend for the whole suite, as the backend connects once per process;
// each test brings its own manager, or none.
class X11Window : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("Xvfb")) return;
    s_pServer = new CPrivateServer;
    if (!s_pServer->Name().empty()) setenv("DISPLAY", s_pServer->Name().c_str(), 1);
  }
  static void TearDownTestSuite() {
    // The connection goes before the server does: a server that goes first ends the process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete s_pServer;
    s_pServer = nullptr;
  }
  void SetUp() override {
    if (s_pServer == nullptr) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(s_pServer->Name().empty()) << "Xvfb did not come up";
  }
  void TearDown() override { m_window.reset(); }

  static const std::string& ServerName() { return s_pServer->Name(); }

  // Opens the backend and makes a hidden window (after the manager, if any, is in place).
  void MakeWindow() {
    std::string error;
    ASSERT_TRUE(backend().Open(error)) << error;
    platform::WindowDesc desc;
    desc.width = 120;
    desc.height = 80;
    desc.titleUtf8 = "shown";
    m_window = backend().CreateWindow(desc);
    ASSERT_NE(m_window, nullptr);
  }

  // Takes events for `ms`; true as soon as one of the window's is of `kind`.
  bool EventWithin(platform::BackendEvent::Kind kind, int ms) {
    const auto end = Clock::now() + milliseconds(ms);
    platform::BackendEvent event;
    while (Clock::now() < end) {
      if (backend().WaitEvent(event, 50) && event.window == m_window->Id() && event.kind == kind) return true;
    }
    return false;
  }
  // True as soon as an event says the window is on the screen.
  bool ShownWithin(int ms) { return EventWithin(platform::BackendEvent::Kind::Exposed, ms); }

  Window XWindowId() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    auto* sdl = dynamic_cast<platform::sdl::CSdlWindow*>(m_window.get());
    if (sdl == nullptr || !SDL_GetWindowWMInfo(sdl->Handle(), &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
  }
  Display* XDisplay() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    auto* sdl = dynamic_cast<platform::sdl::CSdlWindow*>(m_window.get());
    if (sdl == nullptr || !SDL_GetWindowWMInfo(sdl->Handle(), &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
  }

  static platform::IBackend& backend() { return platform::TheBackend(); }

  // Paints `rect` of the window's surface, each pixel of its own colour from `seed`.
  void PaintPattern(const RECT& rect, std::uint32_t seed) {
    const platform::Surface surface = m_window->Surface();
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x)
        surface.Row(y)[x] =
            (x / 7 + y / 5) % 3 == 0 ? seed : (seed * 31 + static_cast<std::uint32_t>(x * 131 + y)) & 0xFFFFFF;
  }

  // Presents `rect`, and takes it into `shown`, the screen as it must look now.
  void PresentInto(const RECT& rect, std::vector<std::uint32_t>& shown) {
    m_window->Present(rect);
    const platform::Surface surface = m_window->Surface();
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) shown[y * surface.width + x] = surface.Row(y)[x] & 0xFFFFFF;
  }

  // The number of pixels in the window's top-left `width` x `height` that the server shows
  // otherwise than `shown` (rows `stride` apart).
  int PixelsOffScreen(const std::vector<std::uint32_t>& shown, int width, int height, int stride) const {
    XImage* image = XGetImage(XDisplay(), XWindowId(), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return width * height;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != shown[y * stride + x] ? 1 : 0;
    XDestroyImage(image);
    return wrong;
  }

  static CPrivateServer* s_pServer;
  std::unique_ptr<platform::IBackendWindow> m_window;
};

CPrivateServer* X11Window::s_pServer = nullptr;

TEST_F(X11Window, AManagerThatDropsTheFirstRequestMapsTheWindowOnTheNext) {
  CTestWindowManager manager(ServerName(), 1);
  ASSERT_TRUE(manager.IsRunning());
  MakeWindow();
  m_window->Show(true);
  manager.ShowReturned();
  EXPECT_FALSE(manager.FreedAWaitingShow()) << "the show waited for the map of the dropped request";
  ASSERT_TRUE(ShownWithin(3000)) << "the window was never shown";
  EXPECT_GE(manager.Requests(), 2) << "the window did not ask again";
  // Shown by a map of its own asking, it still hides.
  m_window->Show(false);
  XWindowAttributes attributes{};
  ASSERT_NE(XGetWindowAttributes(XDisplay(), XWindowId(), &attributes), 0);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
}

TEST_F(X11Window, AWindowNobodyMapsLeavesTheLoopFreeAndStopsAskingWhenHidden) {
  CTestWindowManager manager(ServerName(), INT_MAX);
  ASSERT_TRUE(manager.IsRunning());
  MakeWindow();
  m_window->Show(true);
  manager.ShowReturned();
  EXPECT_FALSE(manager.FreedAWaitingShow()) << "the show waited for a map nobody makes";
  // Each wait ends on its time-out, as if nothing were pending.
  for (int i = 0; i < 15; ++i) {
    const auto start = Clock::now();
    platform::BackendEvent event;
    while (backend().WaitEvent(event, 100)) {
      EXPECT_FALSE(event.window == m_window->Id() && event.kind == platform::BackendEvent::Kind::Exposed);
    }
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
  }
  EXPECT_GE(manager.Requests(), 2) << "the window did not ask again";
  m_window->Show(false);
  // A request sent just before the hide may still be on its way to the manager's thread;
  // it is counted before the count that must stay still is taken.
  EXPECT_FALSE(ShownWithin(300));
  const int atHide = manager.Requests();
  EXPECT_FALSE(ShownWithin(1500));
  EXPECT_EQ(manager.Requests(), atHide) << "a hidden window still asked to be mapped";
}

TEST_F(X11Window, ARestoreThatTheManagerNeverAnswersLeavesTheLoopFree) {
  CTestWindowManager manager(ServerName(), 0, 1);
  ASSERT_TRUE(manager.IsRunning());
  MakeWindow();
  m_window->Show(true);
  ASSERT_TRUE(ShownWithin(3000)) << "the window was never shown";
  // What a manager does to minimise a window: it unmaps it.
  XUnmapWindow(XDisplay(), XWindowId());
  XSync(XDisplay(), False);
  platform::BackendEvent event;
  while (backend().WaitEvent(event, 200)) {
  }
  m_window->Restore();
  manager.ShowReturned();
  EXPECT_FALSE(manager.FreedAWaitingShow()) << "the restore waited for a map nobody makes";
  // The request may still be on its way to the manager's thread.
  EXPECT_FALSE(ShownWithin(300));
  EXPECT_GE(manager.Requests(), 2) << "the restore did not ask for the window to be mapped";
}

TEST_F(X11Window, WithoutAManagerTheWindowMapsAtOnceAndTakesTheKeyboard) {
  MakeWindow();
  m_window->Show(true);
  ASSERT_TRUE(ShownWithin(3000));
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(XDisplay(), &focus, &revert);
  EXPECT_EQ(focus, XWindowId());
}

TEST_F(X11Window, APressDraggedOutAndReleasedThereIsReleasedOnItsWindow) {
  MakeWindow();
  m_window->Show(true);
  ASSERT_TRUE(ShownWithin(3000));
  Display* input = XOpenDisplay(ServerName().c_str());
  ASSERT_NE(input, nullptr);
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(input, XWindowId(), DefaultRootWindow(input), 0, 0, &x, &y, &child);
  XTestFakeMotionEvent(input, -1, x + 10, y + 10, CurrentTime);
  XTestFakeButtonEvent(input, 1, True, CurrentTime);
  XTestFakeMotionEvent(input, -1, x + 200, y + 200, CurrentTime);  // the window is 120 x 80
  XTestFakeButtonEvent(input, 1, False, CurrentTime);
  XSync(input, False);
  XCloseDisplay(input);
  bool pressed = false;
  bool released = false;
  const auto end = Clock::now() + milliseconds(3000);
  platform::BackendEvent event;
  while (!released && Clock::now() < end) {
    if (!backend().WaitEvent(event, 50)) continue;
    if (event.kind == platform::BackendEvent::Kind::ButtonDown) pressed = event.window == m_window->Id();
    if (event.kind == platform::BackendEvent::Kind::ButtonUp) {
      released = true;
      EXPECT_EQ(event.window, m_window->Id()) << "the release outside went to no window";
      EXPECT_EQ(event.x, 200) << "the release is not where it happened";
      EXPECT_EQ(event.y, 200) << "the release is not where it happened";
    }
  }
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(released);
}

TEST_F(X11Window, AtOneTimesEveryFrameReachesTheScreenExactly) {
  MakeWindow();
  m_window->Show(true);
  ASSERT_TRUE(ShownWithin(3000));
  constexpr int kW = 120, kH = 80;
  const RECT whole{0, 0, kW, kH};
  std::vector<std::uint32_t> shown(kW * kH, 0);
  // Seeds come back, so a frame that only returns pixels to what an earlier frame showed
  // is sent too.
  const struct {
    const char* what;
    RECT painted;
    std::uint32_t seed;
    RECT presented;
  } frames[] = {
      {"the first frame", whole, 0x00336699, whole},
      {"the whole window painted again, nothing changed", whole, 0x00336699, whole},
      {"one box", {30, 20, 50, 35}, 0x00204060, whole},
      {"the box as it was before", {30, 20, 50, 35}, 0x00336699, whole},
      {"a box across the right edge", {100, 0, 120, 80}, 0x00102030, whole},
      {"a box presented only in part", {10, 40, 70, 70}, 0x00405060, {0, 0, 40, 80}},
      {"the rest of it", {0, 0, 0, 0}, 0, whole},
      {"the part not presented at first, back as it was", {40, 40, 70, 70}, 0x00336699, whole},
      {"one pixel", {0, 79, 1, 80}, 0x00A0B0C0, whole},
  };
  for (const auto& frame : frames) {
    PaintPattern(frame.painted, frame.seed);
    PresentInto(frame.presented, shown);
    EXPECT_EQ(PixelsOffScreen(shown, kW, kH, kW), 0) << frame.what;
  }
}

TEST_F(X11Window, AnUncoveredWindowIsShownAgainWhole) {
  MakeWindow();
  m_window->Show(true);
  ASSERT_TRUE(ShownWithin(3000));
  constexpr int kW = 120, kH = 80;
  const RECT whole{0, 0, kW, kH};
  std::vector<std::uint32_t> shown(kW * kH, 0);
  PaintPattern(whole, 0x00336699);
  PresentInto(whole, shown);
  ASSERT_EQ(PixelsOffScreen(shown, kW, kH, kW), 0);
  // Another window over it and gone again: the server kept none of the window's pixels,
  // while the image it was sent from still holds every one of them.
  Display* other = XOpenDisplay(ServerName().c_str());
  ASSERT_NE(other, nullptr);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0x00FF00;
  const POINT at = m_window->GetPosition();
  const Window cover = XCreateWindow(other, DefaultRootWindow(other), at.x, at.y, kW, kH, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(other, cover);
  XSync(other, False);
  XDestroyWindow(other, cover);
  XCloseDisplay(other);
  ASSERT_TRUE(ShownWithin(3000));
  // What the window layer does for an expose: the pixels it has, sent again unpainted.
  PresentInto(whole, shown);
  EXPECT_EQ(PixelsOffScreen(shown, kW, kH, kW), 0);
}

TEST_F(X11Window, AfterANewSizeTheWindowIsShownAgainWholeAndThenByItsChanges) {
  const struct {
    const char* what;
    int width, height;
  } sizes[] = {
      {"larger", 160, 100},
      {"smaller", 100, 60},
  };
  for (const auto& size : sizes) {
    MakeWindow();
    m_window->Show(true);
    ASSERT_TRUE(ShownWithin(3000)) << size.what;
    constexpr int kW = 120, kH = 80;
    const RECT whole{0, 0, kW, kH};
    std::vector<std::uint32_t> shown(kW * kH, 0);
    PaintPattern(whole, 0x00102030);
    PresentInto(whole, shown);
    XResizeWindow(XDisplay(), XWindowId(), static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XSync(XDisplay(), False);
    ASSERT_TRUE(ShownWithin(3000)) << size.what;
    // What the window layer does for an expose: the pixels it has, sent again unpainted.
    PresentInto(whole, shown);
    const int visibleW = std::min(kW, size.width);
    const int visibleH = std::min(kH, size.height);
    EXPECT_EQ(PixelsOffScreen(shown, visibleW, visibleH, kW), 0) << size.what << ", the expose";
    const RECT box{20, 10, 90, 50};
    PaintPattern(box, 0x00405060);
    PresentInto(box, shown);
    EXPECT_EQ(PixelsOffScreen(shown, visibleW, visibleH, kW), 0) << size.what << ", a repaint after it";
    m_window.reset();
  }
}

}  // namespace
