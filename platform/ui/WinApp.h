#pragma once
// CWinApp: the application object. The program defines one global instance of its own
// class and overrides InitInstance; main() hands control to the platform:
//   class CGameApp : public CWinApp { public: BOOL InitInstance() override; DECLARE_MESSAGE_MAP() };
//   CGameApp theApp;
//   int main() { return AfxWinMain(); }
// AfxWinMain connects to the screen (if that fails it prints one line on stderr and returns
// a non-zero code), calls InitInstance, and then either Run (when it returned TRUE) or
// ExitInstance; the result is the process exit code.

#include "platform/core/MessageQueue.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/ui/CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // The message loop of the application: runs until WM_QUIT, then returns ExitInstance().
  virtual int Run();
  virtual int ExitInstance();
  // Saves what the program would lose if it ended now, without its exit: a window system
  // that may end it so (a browser page, closed or discarded) asks for this beforehand.
  virtual BOOL SaveAllModified() { return TRUE; }

  // The 3-D look is the only look; kept for the classic start-up sequence.
  BOOL Enable3dControls() { return TRUE; }

  // The Help command: this platform has no help viewer, so it does nothing.
  void OnHelp() {}

  CWnd* m_pMainWnd = nullptr;
  LPCSTR m_pszAppName = nullptr;  // the name given, or "Ringleaper" by default
  HINSTANCE m_hInstance = nullptr;
  int m_nExitCode = 0;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

 private:
  CString m_strAppName;
};

// Lets dialogs host ActiveX controls on the classic system; there are none here.
inline void AfxEnableControlContainer() {}

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The entry routine. Returns the process exit code: 0 after a normal run, non-zero when no
// application object exists or the screen cannot be reached.
int AfxWinMain(HINSTANCE instance = nullptr, HINSTANCE prev = nullptr, LPSTR cmdLine = nullptr, int nCmdShow = 1);

// PostQuitMessage (platform/core/MessageQueue.h) ends the application's message loop.
