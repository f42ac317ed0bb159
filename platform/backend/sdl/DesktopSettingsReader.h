#pragma once
// The X desktop's settings (its scale and double-click setting), read on a thread and an X
// connection of their own while SDL's video starts on the user-interface thread: the round
// trips to a busy server no longer wait in line before the first frame. The connection
// is XCB's, which keeps its errors to itself: a settings daemon that goes while it is read
// from only means that there is nothing to read, and never touches Xlib's error handlers,
// which belong to the whole process.

#include <future>
#include <string>
#include <thread>

#include "platform/backend/sdl/DesktopSettings.h"

struct xcb_connection_t;

namespace platform::sdl {

class CDesktopSettingsReader {
 public:
  CDesktopSettingsReader() = default;
  ~CDesktopSettingsReader();
  CDesktopSettingsReader(const CDesktopSettingsReader&) = delete;
  CDesktopSettingsReader& operator=(const CDesktopSettingsReader&) = delete;

  // Starts reading from the server DISPLAY names; `gdkScale` is the GDK_SCALE variable,
  // read by the caller, as the environment belongs to the user-interface thread.
  void Start(std::string gdkScale);
  // Returns once the reader's connection is made (or has failed). Connecting reads the
  // user's X authority file through a library that keeps its answer in one buffer for the
  // whole process, so SDL may make its own connection only after this.
  void WaitConnected();
  // Waits for the reading; the defaults when it was not started or found no server.
  DesktopSettings Take();

 private:
  std::promise<void> m_connecting;
  std::future<void> m_connected;
  std::thread m_thread;
  DesktopSettings m_settings;
};

// The reading itself, on the calling thread, from a connection to the server whose default
// screen is `screen`.
DesktopSettings ReadX11DesktopSettings(xcb_connection_t* connection, int screen, const std::string& gdkScale);

}  // namespace platform::sdl
