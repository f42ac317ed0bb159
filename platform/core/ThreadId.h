#pragma once
// Thread identifiers: small numbers handed out by the platform, never reused within a run,
// so a message posted to a thread that has ended can never reach a newer one.

#include "platform/core/Types.h"

// The calling thread's identifier; a thread that was not started by AfxBeginThread gets
// one on its first call.
DWORD GetCurrentThreadId();

namespace platform {

// A fresh identifier for a thread about to be created.
DWORD NewThreadId();
// Called first thing on a new thread: from here on it answers to `id`.
void AdoptThreadId(DWORD id);

}  // namespace platform
