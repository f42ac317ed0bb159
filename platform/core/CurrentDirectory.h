#pragma once
// The process's current directory, the classic way: the caller offers a buffer and is told
// the size it needs when the buffer is too small.

#include "platform/core/Types.h"

// Copies the current directory, terminated, into buffer and returns its length without the
// terminator. When bufferLength is too small (or buffer is null) nothing is written and the
// size needed, terminator included, is returned. 0 means the directory could not be found
// out (it was removed, or is out of reach).
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
