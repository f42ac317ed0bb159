/*
 * Lays out, draws and hit-tests a popup menu from its own copy of the items. The constructor
 * measures the texts once and fixes the outer bounds and each item's top; ItemRect turns these
 * into the rectangles that both drawing and pointer lookup use, so the two agree. Selectable is
 * the common gate that keeps separators and greyed or disabled items from being highlighted,
 * picked by key or giving a command. Changing the highlight only updates an index, and drawing
 * again is left to the caller.
 */
#include "platform/ui/SystemMenuPopup.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/ClassicLook.h"

namespace platform {
namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 9;
constexpr int kFrame = 3;
constexpr int kTextIndent = 18;  // room for a check mark, as classic menus leave
constexpr int kShortcutGap = 24;

// An item's label and its shortcut text, split at the tab.
std::pair<std::string_view, std::string_view> SplitAtTab(std::string_view text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

}  // namespace

CSystemMenuPopup::CSystemMenuPopup(const CMenu& menu, POINT at, SIZE client) : m_items(menu.GetItems()) {
  int height = kFrame;
  int labelWidth = 0;
  int shortcutWidth = 0;
  for (const MenuItem& item : m_items) {
    // For an item, a separator and an item, the tops are 3, 21 and 30, and the full height is 3 +
    // 18 + 9 + 18 + 3 = 51.
    m_tops.push_back(height);
    if ((item.flags & MF_SEPARATOR) != 0) {
      height += kSeparatorHeight;
      continue;
    }
    const auto [label, shortcut] = SplitAtTab(item.text.View());
    // The prefix handling matches Draw: '&' in a label marks the access key, while a shortcut is
    // taken literally. If they differed, the measured width would not fit the drawn text.
    labelWidth = std::max(labelWidth, static_cast<int>(MeasureControlText(label, kTextLeft).cx));
    if (!shortcut.empty()) {
      shortcutWidth = std::max(shortcutWidth, static_cast<int>(MeasureControlText(shortcut, kTextNoPrefix).cx));
    }
    height += kItemHeight;
  }
  height += kFrame;
  m_nLabelWidth = labelWidth;
  const int width =
      kFrame + kTextIndent + labelWidth + (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) + kTextIndent + kFrame;
  // Kept inside the window, as a popup near an edge opens towards the inside.
  int left = std::clamp(static_cast<int>(at.x), 0, std::max(0, static_cast<int>(client.cx) - width));
  // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow. A
  // menu larger than the client area therefore starts at 0 and runs past the far edge. Across, a
  // menu 120 wide asked for at 250 in a client 300 wide opens at 180.
  int top = std::clamp(static_cast<int>(at.y), 0, std::max(0, static_cast<int>(client.cy) - height));
  m_rcBounds = RECT{left, top, left + width, top + height};
}

// Accepts an index out of range, such as the -1 of a failed lookup, and answers false.
bool CSystemMenuPopup::Selectable(int index) const {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return false;
  return (m_items[static_cast<std::size_t>(index)].flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

// The index must be that of an existing item, as it is used without a check.
RECT CSystemMenuPopup::ItemRect(int index) const {
  const int top = m_rcBounds.top + m_tops[static_cast<std::size_t>(index)];
  const bool separator = (m_items[static_cast<std::size_t>(index)].flags & MF_SEPARATOR) != 0;
  return RECT{m_rcBounds.left + kFrame, top, m_rcBounds.right - kFrame,
              top + (separator ? kSeparatorHeight : kItemHeight)};
}

void CSystemMenuPopup::Draw(const PaintTarget& target) const {
  CClassicLook look(target);
  look.Fill(m_rcBounds, kFaceColour);
  // The menu's raised frame: face and white outside-in on the top and left, dark shadow and
  // shadow on the bottom and right.
  look.HLine(m_rcBounds.left, m_rcBounds.right - 1, m_rcBounds.top, kFaceColour);
  look.VLine(m_rcBounds.left, m_rcBounds.top, m_rcBounds.bottom - 1, kFaceColour);
  look.HLine(m_rcBounds.left + 1, m_rcBounds.right - 2, m_rcBounds.top + 1, kHighlightColour);
  look.VLine(m_rcBounds.left + 1, m_rcBounds.top + 1, m_rcBounds.bottom - 2, kHighlightColour);
  look.HLine(m_rcBounds.left, m_rcBounds.right, m_rcBounds.bottom - 1, kDarkShadowColour);
  look.VLine(m_rcBounds.right - 1, m_rcBounds.top, m_rcBounds.bottom, kDarkShadowColour);
  look.HLine(m_rcBounds.left + 1, m_rcBounds.right - 1, m_rcBounds.bottom - 2, kShadowColour);
  look.VLine(m_rcBounds.right - 2, m_rcBounds.top + 1, m_rcBounds.bottom - 1, kShadowColour);

  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    const MenuItem& item = m_items[static_cast<std::size_t>(i)];
    const RECT rc = ItemRect(i);
    if ((item.flags & MF_SEPARATOR) != 0) {
      // The groove takes the two middle rows: with top 21 and bottom 30, y is 51 / 2 - 1 = 24, so
      // rows 24 and 25 are drawn.
      const int y = (rc.top + rc.bottom) / 2 - 1;
      look.HLine(rc.left + 1, rc.right - 1, y, kShadowColour);
      look.HLine(rc.left + 1, rc.right - 1, y + 1, kHighlightColour);
      continue;
    }
    const bool hot = i == m_nHot;
    const bool grey = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (hot) look.Fill(rc, kMenuHighlightColour);
    const COLORREF colour = hot ? kHighlightColour : kTextColour;
    const auto [label, shortcut] = SplitAtTab(item.text.View());
    const RECT labelBox{rc.left + kTextIndent, rc.top, rc.left + kTextIndent + m_nLabelWidth + 1, rc.bottom};
    DrawControlText(target, labelBox, label, kTextLeft | kTextVCentre, grey && !hot, colour);
    if (!shortcut.empty()) {
      // The - 1 takes back the spare pixel of the label box, so the columns add up to the width
      // computed in the constructor.
      const RECT shortcutBox{labelBox.right + kShortcutGap - 1, rc.top, rc.right - kTextIndent, rc.bottom};
      DrawControlText(target, shortcutBox, shortcut, kTextLeft | kTextVCentre | kTextNoPrefix, grey && !hot, colour);
    }
  }
}

// Greyed and disabled items also give -1, as do the menu's frame pixels.
int CSystemMenuPopup::ItemAt(POINT client) const {
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    const RECT rc = ItemRect(i);
    if (PtInRect(&rc, client)) return Selectable(i) ? i : -1;
  }
  return -1;
}

bool CSystemMenuPopup::SetHot(int index) {
  // Moving the pointer off the selectable items thus clears the highlight.
  if (!Selectable(index)) index = -1;
  if (index == m_nHot) return false;
  m_nHot = index;
  return true;
}

void CSystemMenuPopup::MoveHot(int delta) {
  const int count = static_cast<int>(m_items.size());
  if (count == 0) return;
  int i = m_nHot;
  // Bounded by the item count, so a menu with nothing selectable ends the search and keeps the
  // highlight as it was.
  for (int step = 0; step < count; ++step) {
    // With no highlight, down starts at the first item and up at the last. Adding count keeps the
    // remainder from going negative: up from 0 among 3 items gives (0 - 1 + 3) % 3 = 2.
    i = i < 0 ? (delta > 0 ? 0 : count - 1) : (i + delta + count) % count;
    if (Selectable(i)) {
      m_nHot = i;
      return;
    }
  }
}

UINT_PTR CSystemMenuPopup::CommandOf(int index) const {
  return Selectable(index) ? m_items[static_cast<std::size_t>(index)].id : 0;
}

namespace {

// ASCII only, whatever the user's character set: mnemonics are ASCII letters.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int CSystemMenuPopup::ItemForKey(char letter) const {
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    if (!Selectable(i)) continue;
    const std::string_view text = m_items[static_cast<std::size_t>(i)].text.View();
    // A byte search will do: second bytes in code page 932 start at 0x40, so '&' (0x26) cannot be
    // half of a two-byte character. Only the first '&' counts.
    const std::size_t amp = text.find('&');
    if (amp != std::string_view::npos && amp + 1 < text.size() && AsciiUpper(text[amp + 1]) == letter) {
      return i;
    }
  }
  return -1;
}

}  // namespace platform
