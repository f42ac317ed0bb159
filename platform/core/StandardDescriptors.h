#pragma once
// A program started with standard input, output or error closed would find the next file
// it opens (the window system's connection, a settings file) on descriptor 0, 1 or 2, and
// any later line meant for the terminal would be written into it. The entry routine puts
// /dev/null on each closed one first thing; nothing the program runs before it opens a file.

namespace platform {

void EnsureStandardDescriptors();

}  // namespace platform
