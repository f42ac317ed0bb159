#pragma once
// Per-thread message queues. Every thread may own one queue; any thread may post to it.
// A worker drains its own queue at each checkpoint, the user-interface thread runs its
// loop on it. A thread gets its queue when it first waits or reads blocking, when someone
// posts to it, or when AfxBeginThread creates it; PeekMessageA alone never makes one, so
// a polling thread without a queue allocates nothing.

#include "platform/core/ThreadId.h"
#include "platform/core/Types.h"

#ifndef WM_NULL
#define WM_NULL 0x0000
#endif
#ifndef WM_QUIT
#define WM_QUIT 0x0012
#endif
#ifndef WM_USER
#define WM_USER 0x0400
#endif
#ifndef WM_APP
#define WM_APP 0x8000
#endif

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
};
using LPMSG = MSG*;

// A null window takes messages of any window and thread messages alike; the range min..max
// filters by number, 0..0 takes every number. FALSE when nothing matches.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Blocks until a matching message arrives; 0 when it is WM_QUIT, else TRUE.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Any thread. FALSE when no live thread has that identifier.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code to the calling thread.
void PostQuitMessage(int exitCode);
// No character messages exist here (the backends deliver virtual keys only), so there is
// never anything to translate: FALSE.
BOOL TranslateMessage(const MSG* msg);
// Hands a window message to the window layer's dispatcher; a thread message (no window)
// has no window procedure and yields 0.
LRESULT DispatchMessageA(const MSG* msg);

namespace platform {

// The window layer installs the routine that finds a window's procedure.
using DispatchHook = LRESULT (*)(const MSG* msg);
void SetDispatchHook(DispatchHook hook);

// Makes sure the calling thread has a queue (the user-interface thread calls it at start).
void EnsureThreadQueue();
// Posts a whole message (window, number, parameters, time and point) to a thread; a zero
// time is stamped now. FALSE for an unknown thread.
BOOL PostMessageToThread(DWORD threadId, const MSG& msg);
// Waits up to `milliseconds` (INFINITE: no limit) for a message in the calling thread's
// queue or a wake-up. TRUE when there is a message or the thread was woken, FALSE on time-out.
BOOL WaitForThreadMessage(DWORD milliseconds);
// Ends one wait of that thread early (or the next one, if it is not waiting now).
BOOL WakeThread(DWORD threadId);
// Number of messages waiting in the calling thread's queue.
int GetQueuedMessageCount();

// For AfxBeginThread: the queue of a thread is made with the thread, so posts reach it
// before it runs; it is bound on the new thread and released when the thread ends.
void CreateThreadQueue(DWORD threadId);
void BindThreadQueue(DWORD threadId);
void ReleaseThreadQueue(DWORD threadId);

}  // namespace platform
