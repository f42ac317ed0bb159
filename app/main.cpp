// The game takes no command line and reads no variable of its own: the platform's entry
// routine connects to the screen (or says in one line that it cannot) and runs theApp.

#include "app/GameApp.h"

int main() {
  // theApp lives in the app library; naming it here keeps its object file in the link.
  [[maybe_unused]] CWinApp* const pApp = &theApp;
  return AfxWinMain();
}
