/*
 * Appends move, a separator and close to a menu, with the labels written as code page 932 byte
 * escapes.
 */
#include "platform/ui/SystemMenuText.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

namespace platform {

void AppendStandardSystemItems(CMenu& menu) {
  menu.AppendMenu(MF_STRING, SC_MOVE, "\x88\xDA\x93\xAE(&M)");  // 移動(&M)
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  menu.AppendMenu(MF_STRING, SC_CLOSE, "\x95\xC2\x82\xB6\x82\xE9(&C)\tAlt+F4");  // 閉じる(&C)	Alt+F4
}

}  // namespace platform
