#pragma once
// The message-map macros. A class declares its map with DECLARE_MESSAGE_MAP() and defines it
// in its .cpp between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each ON_ macro
// names the handler the classic way and calls it with the classic signature:
//   ON_WM_SYSCOMMAND()     void OnSysCommand(UINT nID, LPARAM lParam)
//   ON_WM_QUERYDRAGICON()  HCURSOR OnQueryDragIcon()
//   ON_WM_LBUTTONDBLCLK()  void OnLButtonDblClk(UINT nFlags, CPoint point)
//   ON_WM_LBUTTONDOWN()    void OnLButtonDown(UINT nFlags, CPoint point)
//   ON_WM_LBUTTONUP()      void OnLButtonUp(UINT nFlags, CPoint point)
//   ON_WM_MOUSEMOVE()      void OnMouseMove(UINT nFlags, CPoint point)
//   ON_WM_TIMER()          void OnTimer(UINT_PTR nIDEvent)
//   ON_WM_PAINT()          void OnPaint()
//   ON_WM_CLOSE()          void OnClose()
//   ON_COMMAND(id, OnX)    void OnX()   (the name may be qualified: CWinApp::OnHelp)
// A handler that wants the platform's behaviour as well calls Default() (windows only).

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Point.h"

#ifndef afx_msg
#define afx_msg
#endif

// The maps are tables: their macros keep the columns they are laid out in.
// clang-format off
#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;    \
                                                       \
 protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass [[maybe_unused]] = baseClass;                                \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
  { 0, 0, 0, 0, nullptr }                                                              \
  }                                                                                    \
  ;                                                                                    \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                  \
  }

#define RINGLEAPER_MSG_THUNK(body) \
  [](CCmdTarget* target_, [[maybe_unused]] WPARAM wParam_, [[maybe_unused]] LPARAM lParam_) -> LRESULT { body }

#define RINGLEAPER_SELF static_cast<ThisClass*>(target_)

#define ON_WM_SYSCOMMAND()                                                                          \
  {WM_SYSCOMMAND, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->OnSysCommand(static_cast<UINT>(wParam_), lParam_); \
                                                return 0;)},

#define ON_WM_QUERYDRAGICON() \
  {WM_QUERYDRAGICON, 0, 0, 0, RINGLEAPER_MSG_THUNK(return reinterpret_cast<LRESULT>(RINGLEAPER_SELF->OnQueryDragIcon());)},

#define RINGLEAPER_ON_MOUSE(msg, handler) \
  {msg, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->handler(static_cast<UINT>(wParam_), CPoint(lParam_)); return 0;)},

#define ON_WM_LBUTTONDBLCLK() RINGLEAPER_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_LBUTTONDOWN() RINGLEAPER_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() RINGLEAPER_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONUP() RINGLEAPER_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() RINGLEAPER_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)

#define ON_WM_TIMER() \
  {WM_TIMER, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->OnTimer(static_cast<UINT_PTR>(wParam_)); return 0;)},

#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->OnPaint(); return 0;)},

#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->OnClose(); return 0;)},

#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->OnDestroy(); return 0;)},

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), static_cast<UINT>(id), RINGLEAPER_MSG_THUNK(RINGLEAPER_SELF->memberFxn(); return 0;)},

#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
// clang-format on
