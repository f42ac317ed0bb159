/*
 * Starts Xvfb as a child process, reads the display number it chose from a pipe and connects to
 * it. Any failure on the way leaves the connection null, which IsUp reports.
 */
#include "tools/measure/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace measure {

CXvfbServer::CXvfbServer() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  m_pid = fork();
  if (m_pid == 0) {
    // The write end must survive exec: it is how Xvfb tells us its number.
    const int out = dup(fds[1]);
    // dup's copy lacks the close-on-exec flag that both pipe ends carry.
    const std::string fd = std::to_string(out);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a child that dies gives end of file here instead of a full
  // wait.
  close(fds[1]);
  if (m_pid < 0) {
    close(fds[0]);
    return;
  }
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  m_strName = ":" + number;
  m_pDisplay = XOpenDisplay(m_strName.c_str());
}

CXvfbServer::~CXvfbServer() {
  // Disconnects before the server is killed, since Xlib ends the program when a connection breaks.
  // waitpid then reaps the child.
  if (m_pDisplay != nullptr) XCloseDisplay(m_pDisplay);
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
}

}  // namespace measure
