#pragma once
// CMenu: a window's system menu, as the dialog builds it in OnInitDialog:
//   CMenu* pSysMenu = GetSystemMenu(FALSE);
//   if (pSysMenu != nullptr) {
//     pSysMenu->AppendMenu(MF_SEPARATOR, 0, nullptr);
//     pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
//   }
// Items carry code page 932 text; '&' marks the access key. The menu pops up on a right-click
// in the client area or on Alt+Space (see SystemMenuPopup.h).

#include <vector>

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/ui/Styles.h"

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_STRING, MF_GRAYED
  UINT_PTR id = 0;
  CString text;
};

class CMenu {
 public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }

  // The menu object of a handle this module handed out, or null.
  static CMenu* FromHandle(HMENU menu);

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  const std::vector<MenuItem>& GetItems() const { return m_items; }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<MenuItem> m_items;
};
