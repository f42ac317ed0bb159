#pragma once
// CCmdTarget: anything with a message map (windows and the application object). The map is
// a static table per class, chained to the base class's table; dispatch walks it from the
// most derived class down and calls the first entry that matches. MessageMap.h has the
// macros that build the tables:
//   // .h:  class CGameDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   // .cpp: BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
//   //         ON_WM_PAINT()
//   //         ON_COMMAND(IDOK, OnOK)
//   //       END_MESSAGE_MAP()

#include "platform/core/Types.h"

class CCmdTarget;

// One entry: the message, for WM_COMMAND the notification code and the id range, and the
// thunk that unpacks the parameters and calls the handler with its classic signature.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  LRESULT (*pfnThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose thunk is null
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // The map of the root class is empty.
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

  // Finds the handler for a message (for WM_COMMAND: for the id and code in wParam) and calls
  // it. FALSE when no map of the class chain has an entry for it.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_COMMAND routed to this target's map only: TRUE when a handler took it.
  BOOL OnCmdMsg(UINT id, int code);
};
