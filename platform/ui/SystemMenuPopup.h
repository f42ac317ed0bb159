#pragma once
// The open system menu: a classic popup drawn over its window's client area (the window
// manager owns the real window menu, so the dialog's own menu is drawn here). It holds a
// copy of the items at the time it opened, the item under the pointer or chosen by the
// arrow keys, and its place, kept inside the window.

#include <vector>

#include "platform/core/Types.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaintTarget.h"

namespace platform {

class CSystemMenuPopup {
 public:
  CSystemMenuPopup(const CMenu& menu, POINT at, SIZE client);

  RECT Bounds() const { return m_rcBounds; }
  void Draw(const PaintTarget& target) const;

  // The item under a client point: its index, or -1 (outside, or on a separator).
  int ItemAt(POINT client) const;
  int Hot() const { return m_nHot; }
  // True when the highlighted item changed.
  bool SetHot(int index);
  // Moves the highlight to the next selectable item (+1 down, -1 up), wrapping round.
  void MoveHot(int delta);
  // The command of an item, 0 for none.
  UINT_PTR CommandOf(int index) const;
  // The item whose access key is `letter` (upper case), or -1.
  int ItemForKey(char letter) const;
  // An item's rectangle in the window's client pixels.
  RECT ItemRect(int index) const;
  int ItemCount() const { return static_cast<int>(m_items.size()); }

 private:
  bool Selectable(int index) const;

  std::vector<MenuItem> m_items;
  std::vector<int> m_tops;  // each item's top, relative to the menu
  RECT m_rcBounds{};
  int m_nHot = -1;
  int m_nLabelWidth = 0;
};

}  // namespace platform
