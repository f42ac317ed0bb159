#pragma once
// A program started with standard input, output or error closed would find the next file
// it opens (the window system's connection, a settings file) on descriptor 0, 1 or 2, and
// any later line meant for the terminal would be written into it. The platform puts
// /dev/null on each closed one before the program's own start-up code runs; the call is
// there for the entry routine, so the work is linked in, and is harmless a second time.

namespace platform {

void EnsureStandardDescriptors();

}  // namespace platform
