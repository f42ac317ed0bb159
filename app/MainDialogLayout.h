#pragma once
// The main dialog's pixel layout, read from its template (app/DialogTemplates.cpp) and
// converted with the template font's base units, as the dialog does at start-up. For the
// code that paints the board without the dialog around it (the painting tests, the paint
// benchmark), so it sees the screens the player sees. Needs app_resources linked.

#include "platform/core/Types.h"

class CPieceBoard;

struct MainDialogLayout {
  SIZE base{};
  SIZE client{};
  RECT board{};
  RECT title{};
  RECT start{};
  RECT exit{};
  RECT stop{};
  RECT stageGroup{};
  RECT stages[5]{};
};

MainDialogLayout ReadMainDialogLayout();

// Gives the board its rectangles in the order the main dialog's initialisation does.
void ApplyMainDialogLayout(CPieceBoard& board, const MainDialogLayout& layout);
