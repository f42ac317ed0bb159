// The game takes no command line and reads no variable of its own: the platform's entry
// routine connects to the screen (or says in one line that it cannot) and runs theApp.

#include "platform/ui/WinApp.h"

int main() { return AfxWinMain(); }
