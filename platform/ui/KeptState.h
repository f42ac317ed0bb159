#pragma once
// The program's word to the window system that what it keeps between runs has changed.

namespace platform {

// Any thread: what CWinApp::SaveAllModified saves has just changed. A window system that
// may end the program without its exit (a browser page, closed or discarded) has the
// application save it soon, on the user-interface thread; on a desktop the save at exit
// keeps it, and nothing happens here.
void KeptStateChanged();

}  // namespace platform
