/*
 * Gives each menu a numeric handle and keeps a mutex-guarded table from handles to live menus.
 * Construction adds the entry and destruction removes it, so FromHandle answers null for a menu
 * that is gone.
 */
#include "platform/ui/Menu.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct MenuRegistry {
  std::mutex mutex;
  std::unordered_map<HMENU, CMenu*> menus;
  std::uintptr_t next = 0x20000;
};

MenuRegistry& Registry() {
  static MenuRegistry registry;
  return registry;
}

}  // namespace

CMenu::CMenu() {
  MenuRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  // Numbers only count up, so a destroyed menu's handle isn't handed out again; the first is
  // 0x20004.
  r.next += 4;
  m_hMenu = reinterpret_cast<HMENU>(r.next);
  r.menus.emplace(m_hMenu, this);
}

CMenu::~CMenu() {
  MenuRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  r.menus.erase(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) {
  MenuRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.menus.find(menu);
  return it == r.menus.end() ? nullptr : it->second;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
  MenuItem item;
  item.flags = flags;
  // A separator drops any id and text passed with it.
  if ((flags & MF_SEPARATOR) == 0) {
    item.id = id;
    item.text = text;
  }
  m_items.push_back(item);
  return TRUE;
}
