#pragma once
// The kernel's pause and clock.

#include "platform/core/Types.h"

// Gives up the processor for at least `milliseconds`; 0 only yields.
void Sleep(DWORD milliseconds);

// Milliseconds since an arbitrary start, wrapping after about 49.7 days.
DWORD GetTickCount();
