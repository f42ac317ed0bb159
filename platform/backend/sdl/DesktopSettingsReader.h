#pragma once
// The X desktop's settings (its scale and double-click setting), read on a thread and an X
// connection of their own while SDL's video starts on the user-interface thread: the round
// trips to a busy server no longer wait in line before the first frame, only the connecting. The connection
// is XCB's, which keeps its errors to itself: a settings daemon that goes while it is read
// from only means that there is nothing to read, and never touches Xlib's error handlers,
// which belong to the whole process.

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

  // Connects to the server DISPLAY names and starts reading from it; `gdkScale` is the
  // GDK_SCALE variable, read by the caller, as the environment belongs to the
  // user-interface thread. Before SDL's video starts.
  void Start(std::string gdkScale);
  // Waits for the reading; the defaults when it was not started or found no server.
  DesktopSettings Take();

 private:
  std::thread m_thread;
  DesktopSettings m_settings;
};

// The reading itself, on the calling thread, from a connection to the server whose default
// screen is `screen`.
DesktopSettings ReadX11DesktopSettings(xcb_connection_t* connection, int screen, const std::string& gdkScale);

}  // namespace platform::sdl
