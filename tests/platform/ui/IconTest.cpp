// Icons: a static icon control shows its group icon at the icon's size, and WM_SETICON
// hands the window's icon to the window system.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/ui/ClassicLook.h"
#include "platform/ui/IconBridge.h"
#include "platform/ui/Static.h"
#include "tests/support/TestDialog.h"

namespace {

constexpr UINT IDD_ICON = 9002;
constexpr UINT IDI_TEST = 9003;
constexpr int IDC_ICON = 10;
constexpr COLORREF kIconColour = RGB(200, 20, 40);

void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A .ico file with one 32 x 32 image, 32 bits per pixel: the colour, fully opaque.
std::vector<unsigned char> SolidIcon(COLORREF colour) {
  constexpr unsigned kSize = 32;
  std::vector<unsigned char> ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, 1);  // reserved, type icon, one image
  const unsigned pixels = kSize * kSize * 4;
  const unsigned mask = kSize * 4;  // one bit per pixel, rows padded to 32 bits
  ico.push_back(kSize);
  ico.push_back(kSize);
  ico.push_back(0);
  ico.push_back(0);
  Put16(ico, 1);
  Put16(ico, 32);
  Put32(ico, 40 + pixels + mask);
  Put32(ico, 6 + 16);
  Put32(ico, 40);
  Put32(ico, kSize);
  Put32(ico, kSize * 2);
  Put16(ico, 1);
  Put16(ico, 32);
  for (int i = 0; i < 6; ++i) Put32(ico, 0);
  for (unsigned i = 0; i < kSize * kSize; ++i) {
    ico.push_back(GetBValue(colour));
    ico.push_back(GetGValue(colour));
    ico.push_back(GetRValue(colour));
    ico.push_back(255);
  }
  ico.insert(ico.end(), mask, 0);
  return ico;
}

const std::vector<unsigned char>& IconBytes() {
  static const std::vector<unsigned char> bytes = SolidIcon(kIconColour);
  return bytes;
}

constexpr DialogItemTemplate kItems[] = {
    {IDC_ICON, "static", nullptr, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 0, IDI_TEST},
    {IDOK, "button", "OK", 60, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
constexpr DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                   0,
                                   0,
                                   0,
                                   120,
                                   55,
                                   "Icon",
                                   9,
                                   platform::kDialogFontFace,
                                   0,
                                   FALSE,
                                   1,
                                   kItems};

TEST(Icons, StaticIconTakesTheIconSizeAndDrawsItAndTheWindowGetsItsIcon) {
  platform::RegisterResource(ResourceType::GroupIcon, IDI_TEST,
                             std::as_bytes(std::span(IconBytes().data(), IconBytes().size())));
  platform::RegisterDialogTemplate(IDD_ICON, kTemplate);
  auto& screen = uitest::FreshScreen();
  CDialog dlg(IDD_ICON);
  screen.AddStep([&] {
    CWnd* icon = dlg.GetDlgItem(IDC_ICON);
    RECT rc;
    icon->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    const SIZE base = dlg.GetBaseUnits();
    EXPECT_EQ(rc, (RECT{MulDiv(11, base.cx, 4), MulDiv(17, base.cy, 8), MulDiv(11, base.cx, 4) + 32,
                        MulDiv(17, base.cy, 8) + 32}));
    EXPECT_EQ(screen.TopWindow()->Pixel(rc.left + 16, rc.top + 16), kIconColour);
    EXPECT_EQ(screen.TopWindow()->Pixel(rc.right + 1, rc.top + 16), platform::kFaceColour);

    EXPECT_EQ(screen.TopWindow()->IconWidth(), 0);
    HICON hIcon = platform::LoadIconResource(IDI_TEST);
    EXPECT_NE(hIcon, nullptr);
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon)), 0);
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG)), hIcon);
    EXPECT_EQ(screen.TopWindow()->IconWidth(), 32);
    return true;
  });
  EXPECT_EQ(uitest::RunDialog(dlg, screen), IDCANCEL);
  platform::UnregisterResource(ResourceType::GroupIcon, IDI_TEST);
}

}  // namespace
