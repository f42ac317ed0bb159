#pragma once
// The colours the game draws in, each named once (COLORREF, 0x00BBGGRR).

#include "platform/core/Types.h"

constexpr COLORREF kGameBlack = RGB(0, 0, 0);            // the board, an empty cell
constexpr COLORREF kGameDarkGrey = RGB(38, 38, 38);      // grid lines, the title box, buttons
constexpr COLORREF kGameFrameGrey = RGB(140, 140, 140);  // the frames of the drawn buttons
constexpr COLORREF kGameRed = RGB(204, 0, 0);            // the title, a button under the pointer
constexpr COLORREF kGameBlue = RGB(12, 0, 204);          // the captions of Start and Exit
constexpr COLORREF kGameYellow = RGB(229, 209, 0);       // Stop's caption, the completion message
