#include "platform/backend/sdl/WaylandSeat.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wayland-server.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using platform::sdl::CompositorLacksSeat;
using platform::sdl::VideoGoesToWayland;
using platform::sdl::VideoMayReachWayland;

// Sets environment variables for the life of the object and puts the old values back.
class CEnvironment {
 public:
  ~CEnvironment() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  // A null value removes the variable.
  void Set(const char* name, const char* value) {
    const char* old = ::getenv(name);
    m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A compositor that offers nothing but, when asked to, a seat: enough to be asked for its
// globals. It answers on a thread of its own at a socket in a scratch run-time folder.
class CTestCompositor {
 public:
  explicit CTestCompositor(bool withSeat) : m_display(wl_display_create()) {
    m_environment.Set("XDG_RUNTIME_DIR", m_runtime.Path().c_str());
    const char* socket = wl_display_add_socket_auto(m_display);
    if (socket != nullptr) m_socket = socket;
    if (withSeat) wl_global_create(m_display, &wl_seat_interface, 1, nullptr, &BindNothing);
    m_thread = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(m_display);
      while (!m_bStop) {
        wl_event_loop_dispatch(loop, 20);
        wl_display_flush_clients(m_display);
      }
    });
  }
  ~CTestCompositor() {
    m_bStop = true;
    m_thread.join();
    // A client that hung up after the loop's last turn is still on the books; the display
    // does not free its clients by itself.
    wl_display_destroy_clients(m_display);
    wl_display_destroy(m_display);
  }
  CTestCompositor(const CTestCompositor&) = delete;
  CTestCompositor& operator=(const CTestCompositor&) = delete;

  const std::string& Socket() const { return m_socket; }

 private:
  static void BindNothing(wl_client*, void*, std::uint32_t, std::uint32_t) {}

  CTempFolder m_runtime;
  CEnvironment m_environment;
  wl_display* m_display;
  std::string m_socket;
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
};

TEST(WaylandSeat, ACompositorIsAskedForItsSeat) {
  for (const bool withSeat : {true, false}) {
    CTestCompositor compositor(withSeat);
    ASSERT_FALSE(compositor.Socket().empty());
    CEnvironment environment;
    environment.Set("WAYLAND_SOCKET", nullptr);
    environment.Set("WAYLAND_DISPLAY", compositor.Socket().c_str());
    EXPECT_EQ(CompositorLacksSeat(), !withSeat) << (withSeat ? "with a seat" : "without a seat");
  }
}

// Where nothing can be asked, nothing is held against the compositor: SDL finds out itself.
TEST(WaylandSeat, NoAnswerIsNoMissingSeat) {
  CTempFolder runtime;
  CEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", runtime.Path().c_str());
  environment.Set("WAYLAND_SOCKET", nullptr);
  environment.Set("WAYLAND_DISPLAY", "nobody-here");
  EXPECT_FALSE(CompositorLacksSeat());
  // A handed-over socket belongs to SDL and is left for it, untouched.
  environment.Set("WAYLAND_SOCKET", "99");
  EXPECT_FALSE(CompositorLacksSeat());
  ASSERT_NE(::getenv("WAYLAND_SOCKET"), nullptr);
  EXPECT_STREQ(::getenv("WAYLAND_SOCKET"), "99");
}

TEST(WaylandSeat, WhichWaySdlsVideoGoes) {
  const struct {
    const char* driver;
    const char* x11;
    const char* wayland;
    bool goesToWayland;
    bool mayReachWayland;
  } cases[] = {
      {nullptr, ":0", nullptr, false, false},           {nullptr, ":0", "wayland-0", false, true},
      {nullptr, nullptr, "wayland-0", true, true},      {nullptr, "", "wayland-0", true, true},
      {"", nullptr, "wayland-0", true, true},           {"wayland", ":0", nullptr, true, true},
      {"Wayland", ":0", "wayland-0", true, true},       {"x11,wayland", ":0", "wayland-0", false, true},
      {"x11", nullptr, "wayland-0", false, false},      {"waylandx", nullptr, "wayland-0", false, false},
      {"dummy,wayland", nullptr, nullptr, false, true},
  };
  for (const auto& c : cases) {
    CEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", c.driver);
    environment.Set("DISPLAY", c.x11);
    environment.Set("WAYLAND_DISPLAY", c.wayland);
    const std::string which = std::string("SDL_VIDEODRIVER=") + (c.driver ? c.driver : "(unset)") +
                              " DISPLAY=" + (c.x11 ? c.x11 : "(unset)") +
                              " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)");
    EXPECT_EQ(VideoGoesToWayland(), c.goesToWayland) << which;
    EXPECT_EQ(VideoMayReachWayland(), c.mayReachWayland) << which;
  }
}

}  // namespace
