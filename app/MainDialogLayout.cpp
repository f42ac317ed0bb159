#include "app/MainDialogLayout.h"

#include "app/Resource.h"
#include "board/PieceBoard.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

RECT ItemRect(const DialogTemplate& dialog, int id, SIZE base) {
  for (const DialogItemTemplate& item : dialog.items) {
    if (item.id == id) return platform::DialogItemRect(item.x, item.y, item.cx, item.cy, base);
  }
  return RECT{};
}

RECT GroupBoxRect(const DialogTemplate& dialog, SIZE base) {
  for (const DialogItemTemplate& item : dialog.items) {
    if ((item.style & BS_TYPEMASK) == BS_GROUPBOX)
      return platform::DialogItemRect(item.x, item.y, item.cx, item.cy, base);
  }
  return RECT{};
}

}  // namespace

MainDialogLayout ReadMainDialogLayout() {
  MainDialogLayout l;
  const DialogTemplate* dialog = platform::FindDialogTemplate(IDD_MAIN);
  if (dialog == nullptr) return l;
  l.base = platform::DialogBaseUnits(dialog->faceName, dialog->pointSize);
  const RECT client = platform::DialogItemRect(0, 0, dialog->cx, dialog->cy, l.base);
  l.client = SIZE{client.right, client.bottom};
  l.board = ItemRect(*dialog, IDC_BOARD, l.base);
  l.title = ItemRect(*dialog, IDC_TITLE, l.base);
  l.start = ItemRect(*dialog, IDC_START, l.base);
  l.exit = ItemRect(*dialog, IDOK, l.base);
  l.stop = ItemRect(*dialog, IDC_STOP, l.base);
  l.stageGroup = GroupBoxRect(*dialog, l.base);
  for (int i = 0; i < 5; ++i) l.stages[i] = ItemRect(*dialog, IDC_STAGE1 + i, l.base);
  return l;
}

void ApplyMainDialogLayout(CPieceBoard& board, const MainDialogLayout& layout) {
  board.SetRect(layout.board);
  board.m_rcStart = layout.start;
  board.m_rcStop = layout.stop;
  board.m_rcExit = layout.exit;
  board.SetCaption("Ringleaper");
  board.m_rcTitle = layout.title;
}
