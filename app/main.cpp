// The game takes no command line and reads no variable of its own: the platform's entry
// routine connects to the screen (or says in one line that it cannot) and runs theApp.

#include "platform/gdi/FontEngine.h"
#include "platform/ui/WinApp.h"

int main() {
  // The game's start, where the time to find its faces shows, keeps what they were for the
  // next one; the tools and tests that run the same entry routine keep nothing.
  platform::KeepFaceLookupsForNextStart();
  return AfxWinMain();
}
