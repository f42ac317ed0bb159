#include "app/GameApp.h"

#include "app/GameDlg.h"
#include "settings/Progress.h"

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CGameApp::CGameApp() = default;

CGameApp theApp;

BOOL CGameApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();

  CProgress::Instance()->Load();

  {
    CGameDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // Saved before the dialog object goes: a stage cleared after this point is not kept.
    CProgress::Instance()->Save();

    // Leaving this scope destroys the runner first; its destructor waits for the worker,
    // so no worker outlives the board or touches a window that has gone.
    m_pMainWnd = nullptr;
  }
  return FALSE;
}

BOOL CGameApp::SaveAllModified() { return CProgress::Instance()->Save(); }
