#pragma once
// The application object. InitInstance is the whole life of the game: load the progress,
// run the main dialog, save the progress, tear the dialog down, and return FALSE so that no
// application message loop ever runs.

#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"

class CGameApp : public CWinApp {
 public:
  CGameApp();

  BOOL InitInstance() override;
  // The progress, where the system may end the game without its exit.
  BOOL SaveAllModified() override;

  DECLARE_MESSAGE_MAP()
};

extern CGameApp theApp;
