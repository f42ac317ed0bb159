/*
 * Supplies the numbers that senders, message maps and window procedures compare, and the macros
 * that pack two 16-bit values into one parameter and take them out again. Each name is defined
 * only if it isn't already, so a definition seen earlier wins and there is no redefinition. The
 * values have to stay those of the classic system, because code may also use them as plain
 * numbers.
 */
#pragma once
// Message numbers, system commands, key codes and the word-packing helpers of the classic
// window system. Plain macros, as the classic headers have them, so code written for that
// system reads unchanged (`SendMessage(WM_SETICON, ICON_BIG, ...)`, `nID & 0xFFF0`).

#include "platform/core/Types.h"

#ifndef WM_NULL
#define WM_NULL 0x0000
#endif
#ifndef WM_CREATE
#define WM_CREATE 0x0001
#endif
#ifndef WM_DESTROY
#define WM_DESTROY 0x0002
#endif
#ifndef WM_MOVE
#define WM_MOVE 0x0003
#endif
#ifndef WM_SIZE
#define WM_SIZE 0x0005
#endif
#ifndef WM_SETFOCUS
#define WM_SETFOCUS 0x0007
#endif
#ifndef WM_KILLFOCUS
#define WM_KILLFOCUS 0x0008
#endif
#ifndef WM_ENABLE
#define WM_ENABLE 0x000A
#endif
#ifndef WM_SETTEXT
#define WM_SETTEXT 0x000C
#endif
#ifndef WM_PAINT
#define WM_PAINT 0x000F
#endif
#ifndef WM_CLOSE
// A request rather than the end of the window: CDialog answers it with an IDCANCEL command.
#define WM_CLOSE 0x0010
#endif
#ifndef WM_QUIT
#define WM_QUIT 0x0012
#endif
#ifndef WM_ERASEBKGND
#define WM_ERASEBKGND 0x0014
#endif
#ifndef WM_SHOWWINDOW
#define WM_SHOWWINDOW 0x0018
#endif
#ifndef WM_ICONERASEBKGND
#define WM_ICONERASEBKGND 0x0027
#endif
#ifndef WM_QUERYDRAGICON
#define WM_QUERYDRAGICON 0x0037
#endif
#ifndef WM_GETICON
#define WM_GETICON 0x007F
#endif
#ifndef WM_SETICON
#define WM_SETICON 0x0080
#endif
#ifndef WM_KEYDOWN
// wParam holds the virtual key code, which CDialog passes to HandleKey.
#define WM_KEYDOWN 0x0100
#endif
#ifndef WM_KEYUP
#define WM_KEYUP 0x0101
#endif
#ifndef WM_CHAR
#define WM_CHAR 0x0102
#endif
#ifndef WM_SYSKEYDOWN
#define WM_SYSKEYDOWN 0x0104
#endif
#ifndef WM_SYSKEYUP
#define WM_SYSKEYUP 0x0105
#endif
#ifndef WM_INITDIALOG
// CDialog::DoModal sends it after the controls exist and before the window is shown, so handlers
// can fill controls unseen.
#define WM_INITDIALOG 0x0110
#endif
#ifndef WM_COMMAND
// The low word of wParam is the control or command id, the high word the notification code.
#define WM_COMMAND 0x0111
#endif
#ifndef WM_SYSCOMMAND
#define WM_SYSCOMMAND 0x0112
#endif
#ifndef WM_TIMER
#define WM_TIMER 0x0113
#endif
#ifndef WM_MOUSEMOVE
#define WM_MOUSEMOVE 0x0200
#endif
#ifndef WM_LBUTTONDOWN
#define WM_LBUTTONDOWN 0x0201
#endif
#ifndef WM_LBUTTONUP
#define WM_LBUTTONUP 0x0202
#endif
#ifndef WM_LBUTTONDBLCLK
#define WM_LBUTTONDBLCLK 0x0203
#endif
#ifndef WM_RBUTTONDOWN
#define WM_RBUTTONDOWN 0x0204
#endif
#ifndef WM_RBUTTONUP
#define WM_RBUTTONUP 0x0205
#endif
#ifndef WM_CONTEXTMENU
#define WM_CONTEXTMENU 0x007B
#endif
#ifndef WM_USER
// Messages below this number belong to the system; a program's own start here.
#define WM_USER 0x0400
#endif

// Button messages and notifications.
#ifndef BM_GETCHECK
#define BM_GETCHECK 0x00F0
#endif
#ifndef BM_SETCHECK
#define BM_SETCHECK 0x00F1
#endif
#ifndef BM_CLICK
#define BM_CLICK 0x00F5
#endif
#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0x0000
#endif
#ifndef BST_CHECKED
#define BST_CHECKED 0x0001
#endif
#ifndef BN_CLICKED
// Being zero, it leaves the id alone in the packed value: MAKEWPARAM(IDOK, BN_CLICKED) is 1.
#define BN_CLICKED 0
#endif

// System commands (WM_SYSCOMMAND); the low four bits are the system's own.
#ifndef SC_SIZE
#define SC_SIZE 0xF000
#endif
#ifndef SC_MOVE
// Mask the command before comparing: 0xF012 & 0xFFF0 gives 0xF010, this value.
#define SC_MOVE 0xF010
#endif
#ifndef SC_MINIMIZE
#define SC_MINIMIZE 0xF020
#endif
#ifndef SC_MAXIMIZE
#define SC_MAXIMIZE 0xF030
#endif
#ifndef SC_CLOSE
#define SC_CLOSE 0xF060
#endif
#ifndef SC_KEYMENU
#define SC_KEYMENU 0xF100
#endif
#ifndef SC_RESTORE
#define SC_RESTORE 0xF120
#endif

// Mouse-message key flags.
#ifndef MK_LBUTTON
#define MK_LBUTTON 0x0001
#endif
#ifndef MK_RBUTTON
// These flags are single bits that combine, so test them with &: left button and Shift together
// are 0x0005.
#define MK_RBUTTON 0x0002
#endif
#ifndef MK_SHIFT
#define MK_SHIFT 0x0004
#endif
#ifndef MK_CONTROL
#define MK_CONTROL 0x0008
#endif

// Virtual key codes the dialogs react to.
#ifndef VK_TAB
#define VK_TAB 0x09
#endif
#ifndef VK_RETURN
#define VK_RETURN 0x0D
#endif
#ifndef VK_MENU
#define VK_MENU 0x12
#endif
#ifndef VK_ESCAPE
#define VK_ESCAPE 0x1B
#endif
#ifndef VK_SPACE
#define VK_SPACE 0x20
#endif
#ifndef VK_LEFT
#define VK_LEFT 0x25
#endif
#ifndef VK_UP
#define VK_UP 0x26
#endif
#ifndef VK_RIGHT
#define VK_RIGHT 0x27
#endif
#ifndef VK_DOWN
#define VK_DOWN 0x28
#endif
#ifndef VK_F4
#define VK_F4 0x73
#endif

// WM_SETICON / WM_GETICON.
#ifndef ICON_SMALL
#define ICON_SMALL 0
#endif
#ifndef ICON_BIG
#define ICON_BIG 1
#endif

// ShowWindow commands.
#ifndef SW_HIDE
#define SW_HIDE 0
#endif
#ifndef SW_SHOWNORMAL
#define SW_SHOWNORMAL 1
#endif
#ifndef SW_SHOWMINIMIZED
#define SW_SHOWMINIMIZED 2
#endif
#ifndef SW_SHOW
#define SW_SHOW 5
#endif
#ifndef SW_MINIMIZE
#define SW_MINIMIZE 6
#endif
#ifndef SW_RESTORE
#define SW_RESTORE 9
#endif

// Dialog end codes.
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
// Serves both as the command id that reaches OnCancel and as the result DoModal then returns.
#define IDCANCEL 2
#endif

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

#ifndef LOWORD
#define LOWORD(l) (static_cast<WORD>(static_cast<UINT_PTR>(l) & 0xFFFF))
#endif
#ifndef HIWORD
// For 0x00050003 this gives 5 and LOWORD gives 3.
#define HIWORD(l) (static_cast<WORD>((static_cast<UINT_PTR>(l) >> 16) & 0xFFFF))
#endif
#ifndef MAKELONG
// Each half is cut to 16 bits first, so a negative low half can't spill into the high one. The
// shift is done unsigned: MAKELONG(2, 1) is 0x00010002.
#define MAKELONG(a, b) \
  (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#endif
#ifndef MAKEWPARAM
// The step through DWORD prevents sign extension where WPARAM has 64 bits: a high half of 0x8000
// gives 0x80000000, with the upper 32 bits clear.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#endif
#ifndef MAKELPARAM
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#endif
// Client coordinates travel as signed 16-bit halves of the parameter.
#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#endif
#ifndef GET_Y_LPARAM
// The cast to short brings back the sign: a high half of 0xFFFB is -5, not 65531. Points above or
// left of the client area need this.
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#endif

using HCURSOR = HICON;
