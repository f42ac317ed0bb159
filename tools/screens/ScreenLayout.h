#pragma once
// The main dialog's real pixel layout: the template's rectangles in dialog units converted
// with the dialog font's base units, as the dialog does at start-up. Shared by the
// screenshot tool, the painting tests and the paint benchmark, so all three see the screens
// the player sees.

#include "board/PieceBoard.h"
#include "platform/gdi/DialogUnits.h"

namespace screens {

struct Layout {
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

inline Layout RealLayout() {
  Layout l;
  l.base = platform::DialogBaseUnits(platform::kDialogFontFace, platform::kDialogFontPoints);
  const RECT client = platform::DialogItemRect(0, 0, 263, 245, l.base);
  l.client = SIZE{client.right, client.bottom};
  l.board = platform::DialogItemRect(7, 7, 209, 200, l.base);
  l.title = platform::DialogItemRect(15, 33, 190, 48, l.base);
  l.start = platform::DialogItemRect(75, 117, 70, 25, l.base);
  l.exit = platform::DialogItemRect(75, 165, 70, 25, l.base);
  l.stop = platform::DialogItemRect(197, 216, 59, 22, l.base);
  l.stageGroup = platform::DialogItemRect(220, 7, 36, 158, l.base);
  const int stageTops[5] = {18, 31, 44, 57, 70};
  for (int i = 0; i < 5; ++i) l.stages[i] = platform::DialogItemRect(226, stageTops[i], 21, 12, l.base);
  return l;
}

// In the order the main dialog's initialisation uses.
inline void ApplyLayout(CPieceBoard& board, const Layout& l) {
  board.SetRect(l.board);
  board.m_rcStart = l.start;
  board.m_rcStop = l.stop;
  board.m_rcExit = l.exit;
  board.SetCaption("Ringleaper");
  board.m_rcTitle = l.title;
}

}  // namespace screens
