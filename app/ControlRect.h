#pragma once
// Where a control of a dialog sits, in the dialog's client pixels. The hidden placeholders
// of the main template fix where the game draws, so the game asks them for their place.

#include "platform/core/Types.h"

class CWnd;

// The empty rectangle when the dialog has no control with that id.
RECT GetControlRect(const CWnd* pDlg, int nID);
