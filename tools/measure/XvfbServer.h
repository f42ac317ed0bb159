#pragma once
// An X server of the measurement's own: Xvfb on a display number it picks itself
// (-displayfd), so two runs on one machine never share a server, with MIT-SHM and XTEST as
// Xvfb has them by default. -noreset keeps it from resetting whenever its last client
// leaves, which would stall the next program that connects. The server goes with the object.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace measure {

class CXvfbServer {
 public:
  CXvfbServer();
  ~CXvfbServer();
  CXvfbServer(const CXvfbServer&) = delete;
  CXvfbServer& operator=(const CXvfbServer&) = delete;

  bool IsUp() const { return m_pDisplay != nullptr; }
  // ":N", for the DISPLAY of a program started on this server.
  const std::string& Name() const { return m_strName; }
  Display* Connection() const { return m_pDisplay; }

 private:
  pid_t m_pid = -1;
  std::string m_strName;
  Display* m_pDisplay = nullptr;
};

}  // namespace measure
