#pragma once
// Why a session ended from outside the program: a signal number (greater than zero), or one
// of these. CUiLoop::EndSession takes it; the entry routine ends the process by it.

namespace platform {

constexpr int kSessionGoesOn = 0;
// The window system went away (a logout, a crash) or reported an error it cannot recover.
constexpr int kEndedByWindowSystem = -1;
// The user logs off or the system shuts down (a window-system message, not a signal).
constexpr int kEndedByLogoff = -2;

}  // namespace platform
