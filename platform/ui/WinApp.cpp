#include "platform/ui/WinApp.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/StandardDescriptors.h"
#include "platform/core/TerminationWatch.h"
#include "platform/ui/SessionEnd.h"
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

namespace {

// A request to end (a signal) closes the dialogs the way their close boxes do, so the
// program's exit path saves. Before any loop has run nothing can be waiting to be kept, so
// the process ends at once, however far start-up has got. Requests that come close behind
// the first wait with it (a logout sends SIGTERM and SIGHUP together); one that comes when
// the first has had its time and the program is still there ends it at once.
void OnTerminationRequest(int signal) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPatience = std::chrono::seconds(3);
  static Clock::time_point first{};
  static bool requested = false;
  const Clock::time_point now = Clock::now();
  if (requested && now - first >= kPatience) platform::DieOfSignal(signal);
  if (!requested) {
    requested = true;
    first = now;
  }
  if (!platform::CUiLoop::Instance().EndSession(signal)) platform::DieOfSignal(signal);
}

int RunApp(CWinApp& app) {
  std::string error;
  if (!platform::CUiLoop::Instance().Open(error)) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", app.m_pszAppName, error.c_str());
    return 2;
  }
  // Like the classic entry: a failed InitInstance goes straight to the exit processing.
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}

}  // namespace

int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::EnsureStandardDescriptors();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    std::fputs("Ringleaper: no application object\n", stderr);
    return 1;
  }
  int code = 0;
  int ended = platform::kSessionGoesOn;
  {
    const platform::CTerminationWatch watch(&OnTerminationRequest);
    code = RunApp(*app);
    ended = platform::CUiLoop::Instance().SessionEnd();
  }
  // The program has left by its own way and saved; the process now ends the way it was asked
  // to end. A window system that went away ends it as a failure, without a word.
  if (ended > 0) platform::DieOfSignal(ended);
  if (ended == platform::kEndedByWindowSystem) return 1;
  return code;
}
