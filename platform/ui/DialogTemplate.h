#pragma once
// Dialog templates as data. The program describes each dialog with a DialogTemplate (the
// dialog's properties) and an array of DialogItemTemplate (the controls, in template order,
// which is also the tab and z order and defines the radio groups), and registers it as a
// ResourceType::Dialog resource under its id, so that CDialog(IDD_MAIN) finds it:
//
//   constexpr DialogItemTemplate kMainItems[] = {
//     {IDC_TITLE, "static", "Title", 15, 33, 190, 48, WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP},
//     {-1, "button", "\x83\x58\x83\x65\x81\x5B\x83\x57", 220, 7, 36, 158,  // ステージ
//      WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
//     {-1, "static", nullptr, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 0, IDR_MAINFRAME},
//   };
//   constexpr DialogTemplate kMain{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
//                                  WS_EX_APPWINDOW, 0, 0, 263, 245, "Ringleaper", 9,
//                                  "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E",  // ＭＳ Ｐゴシック
//                                  0, FALSE, 1, kMainItems};
//   const platform::DialogTemplateRegistration kRegisterMain(IDD_MAIN, kMain);
//
// Texts are code page 932 bytes. Rectangles are x, y, cx, cy in dialog units. The class is
// "button" or "static" (any case). The template and its items must be static data.

#include <cstddef>
#include <span>

#include "platform/core/Types.h"
#include "platform/ui/Styles.h"

struct DialogItemTemplate {
  int id = -1;
  LPCSTR className = nullptr;
  LPCSTR text = nullptr;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT resourceId = 0;  // SS_ICON: the group-icon resource shown
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  LPCSTR caption = nullptr;
  WORD pointSize = 9;
  LPCSTR faceName = nullptr;
  WORD weight = 0;
  BOOL italic = FALSE;
  BYTE charSet = 1;
  std::span<const DialogItemTemplate> items;
};

namespace platform {

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialog);
// The registered template of that id, or null.
const DialogTemplate* FindDialogTemplate(UINT id);

struct DialogTemplateRegistration {
  DialogTemplateRegistration(UINT id, const DialogTemplate& dialog) { RegisterDialogTemplate(id, dialog); }
};

}  // namespace platform
