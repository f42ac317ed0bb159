#include "platform/ui/WinApp.h"

#include <cstdio>
#include <string>

#include "platform/core/Resources.h"
#include "platform/gdi/FontEngine.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/Wnd.h"

namespace {

CWinApp* g_pApp = nullptr;

const AFX_MSGMAP_ENTRY kAppEntries[] = {{0, 0, 0, 0, nullptr}};
const AFX_MSGMAP kAppMap = {&CCmdTarget::GetThisMessageMap, kAppEntries};

}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_strAppName(appName != nullptr ? appName : "Ringleaper") {
  m_pszAppName = m_strAppName.GetString();
  m_hInstance = AfxGetResourceHandle();
  g_pApp = this;
}

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

const AFX_MSGMAP* CWinApp::GetThisMessageMap() { return &kAppMap; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  m_nExitCode = platform::CUiLoop::Instance().RunUntilQuit();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    std::fputs("Ringleaper: no application object\n", stderr);
    return 1;
  }
  // The font configuration takes as long to load as the window system takes to connect.
  const platform::CFontWarmUp fontWarmUp;
  std::string error;
  if (!platform::CUiLoop::Instance().Open(error)) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", app->m_pszAppName, error.c_str());
    return 2;
  }
  // Like the classic entry: a failed InitInstance goes straight to the exit processing.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
