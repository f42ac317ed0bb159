#pragma once
// Resource and control numbers of the application module.

#include "board/PieceBitmapIds.h"

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128
// The program file's own icon (res/ringleaper.rc): the lowest icon id, the one the system
// shows for the file.
#define IDI_PROGRAM 1

#define IDC_BOARD 1000
#define IDC_START 1001
#define IDC_STOP 1002
#define IDC_STAGE1 1004
#define IDC_TITLE 1014

// System-menu command of the About item; the low four bits belong to the system.
#define IDM_ABOUTBOX 0x0010
