// The two dialog templates of the module. Rectangles are in dialog units; the platform turns
// them into pixels with the dialog font, and the game only ever uses the converted ones.
//
// The main dialog's placeholders (title box, Start, Exit, Stop, board) are hidden and
// disabled: the game draws those parts itself and only borrows their rectangles. Only
// IDC_STAGE1 carries WS_GROUP among the stage buttons, so the radio group runs to the end of
// the template (ten buttons, of which the last five are never shown).

#include "app/Resource.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Styles.h"

namespace {

// The system's dialog face, ＭＳ Ｐゴシック.
constexpr LPCSTR kDialogFace = platform::kDialogFontFace;

constexpr DWORD kPlaceholderStatic = WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP;
constexpr DWORD kPlaceholderButton = WS_CHILD | WS_DISABLED | WS_TABSTOP;
constexpr DWORD kStageShown = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE;
constexpr DWORD kStageHidden = WS_CHILD | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE;

// The templates are laid out as the resource script lays them out, a row a control.
// clang-format off
constexpr DialogItemTemplate kMainItems[] = {
    {IDC_TITLE, "static", "Title", 15, 33, 190, 48, kPlaceholderStatic},
    {IDC_START, "button", "\x8A\x4A\x8E\x6E", 75, 117, 70, 25, kPlaceholderButton | BS_PUSHBUTTON},  // 開始
    {IDOK, "button", "OK", 75, 165, 70, 25, kPlaceholderButton | BS_DEFPUSHBUTTON},
    {IDC_STOP, "button", "\x92\x86\x8E\x7E", 197, 216, 59, 22, kPlaceholderButton | BS_PUSHBUTTON},  // 中止
    {IDC_BOARD, "static", "---", 7, 7, 209, 200, kPlaceholderStatic},
    {-1, "button", "\x83\x58\x83\x65\x81\x5B\x83\x57", 220, 7, 36, 158,  // ステージ
     WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {IDC_STAGE1, "button", "1", 226, 18, 21, 12, kStageShown | WS_GROUP},
    {IDC_STAGE1 + 1, "button", "2", 226, 31, 21, 12, kStageShown},
    {IDC_STAGE1 + 2, "button", "3", 226, 44, 21, 12, kStageShown},
    {IDC_STAGE1 + 3, "button", "4", 226, 57, 21, 12, kStageShown},
    {IDC_STAGE1 + 4, "button", "5", 226, 70, 21, 12, kStageShown},
    {IDC_STAGE1 + 5, "button", "6", 226, 87, 21, 12, kStageHidden},
    {IDC_STAGE1 + 6, "button", "7", 226, 100, 21, 12, kStageHidden},
    {IDC_STAGE1 + 7, "button", "8", 226, 113, 21, 12, kStageHidden},
    {IDC_STAGE1 + 8, "button", "9", 226, 126, 21, 12, kStageHidden},
    {IDC_STAGE1 + 9, "button", "10", 226, 139, 21, 12, kStageHidden},
};

constexpr DialogTemplate kMain{
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    0, 0, 263, 245,
    "Ringleaper",
    9, kDialogFace, 0, FALSE, 1,
    kMainItems};

constexpr DialogItemTemplate kAboutItems[] = {
    {-1, "static", nullptr, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 0, IDR_MAINFRAME},
    {-1, "static", "Ringleaper Version 1.0", 40, 10, 119, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX | SS_LEFT},
    // The holder named in LICENSE, in the box's language: the English line is wider than the
    // control, which would wrap it out of sight.
    {-1, "static", "(C) 2026 Ringleaper \x8D\xEC\x8E\xD2\x88\xEA\x93\xAF", 40, 25, 119, 8,  // (C) 2026 Ringleaper 作者一同
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDOK, "button", "OK", 178, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Not WS_VISIBLE: the modal run shows it once it is laid out.
constexpr DialogTemplate kAbout{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0, 0, 235, 55,
    "Ringleaper\x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1",  // Ringleaperのﾊﾞｰｼﾞｮﾝ情報
    9, kDialogFace, 0, FALSE, 1,
    kAboutItems};
// clang-format on

const platform::DialogTemplateRegistration kRegisterMain(IDD_MAIN, kMain);
const platform::DialogTemplateRegistration kRegisterAbout(IDD_ABOUTBOX, kAbout);

}  // namespace
