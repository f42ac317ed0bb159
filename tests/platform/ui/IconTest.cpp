// Icons: a static icon control shows its group icon at the icon's size, and WM_SETICON
// hands the window's icon to the window system, with the program icon's larger sizes.

#include <gtest/gtest.h>

#include <cstring>
#include <span>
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

// A .ico file with one image of each size, 32 bits per pixel: the colour, fully opaque.
std::vector<unsigned char> SolidIcon(COLORREF colour, const std::vector<unsigned>& sizes) {
  std::vector<unsigned char> ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, static_cast<unsigned>(sizes.size()));  // reserved, type icon, the images
  unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (unsigned size : sizes) {
    const unsigned bytes = 40 + size * size * 4 + (size + 31) / 32 * 4 * size;  // header, pixels, mask
    ico.push_back(static_cast<unsigned char>(size));
    ico.push_back(static_cast<unsigned char>(size));
    ico.push_back(0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, 32);
    Put32(ico, bytes);
    Put32(ico, offset);
    offset += bytes;
  }
  for (unsigned size : sizes) {
    Put32(ico, 40);
    Put32(ico, size);
    Put32(ico, size * 2);
    Put16(ico, 1);
    Put16(ico, 32);
    for (int i = 0; i < 6; ++i) Put32(ico, 0);
    for (unsigned i = 0; i < size * size; ++i) {
      ico.push_back(GetBValue(colour));
      ico.push_back(GetGValue(colour));
      ico.push_back(GetRValue(colour));
      ico.push_back(255);
    }
    ico.insert(ico.end(), (size + 31) / 32 * 4 * size, 0);
  }
  return ico;
}

std::span<const std::byte> AsBytes(const std::vector<unsigned char>& bytes) {
  return std::as_bytes(std::span(bytes.data(), bytes.size()));
}

const std::vector<unsigned char>& IconBytes() {
  static const std::vector<unsigned char> bytes = SolidIcon(kIconColour, {32});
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
  platform::RegisterResource(ResourceType::GroupIcon, IDI_TEST, AsBytes(IconBytes()));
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

// A switcher or dock that shows the window large takes the program icon's larger images,
// not the window icon's largest scaled up; the smaller ones stay the window icon's own.
TEST(Icons, TheWindowSystemAlsoGetsTheProgramIconsSizesAboveTheWindowIcons) {
  const std::vector<unsigned char> program = SolidIcon(RGB(10, 120, 30), {16, 24, 48, 64});
  platform::RegisterResource(ResourceType::GroupIcon, IDI_TEST, AsBytes(IconBytes()));
  platform::RegisterDialogTemplate(IDD_ICON, kTemplate);
  auto& screen = uitest::FreshScreen();
  CDialog dlg(IDD_ICON);
  screen.AddStep([&] {
    HICON hIcon = platform::LoadIconResource(IDI_TEST);
    dlg.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    EXPECT_EQ(screen.TopWindow()->IconWidths(), std::vector<int>{32}) << "no program icon";

    platform::RegisterResource(ResourceType::GroupIcon, platform::kProgramIconId, AsBytes(program));
    dlg.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    EXPECT_EQ(screen.TopWindow()->IconWidths(), (std::vector<int>{32, 48, 64}));
    EXPECT_EQ(screen.TopWindow()->IconWidth(), 32);
    return true;
  });
  EXPECT_EQ(uitest::RunDialog(dlg, screen), IDCANCEL);
  platform::UnregisterResource(ResourceType::GroupIcon, platform::kProgramIconId);
  platform::UnregisterResource(ResourceType::GroupIcon, IDI_TEST);
}

// A window system that shows two sizes only (Windows, a page's favicon) gets those two, and
// the program icon's set, its 256 image a PNG to inflate, is never decoded for it.
class CTwoSizeWindow : public platform::IBackendWindow {
 public:
  std::uint32_t Id() const override { return 1; }
  platform::SurfaceView Surface() override { return {}; }
  void Present(const RECT&) override {}
  void SetTitle(std::string_view) override {}
  void SetIcon(const platform::IconPixels&) override {}
  void SetIcons(const platform::IconPixels& big, const platform::IconPixels& small) override {
    widths = {big.width, small.width};
  }
  void SetIconImages(const std::vector<platform::IconPixels>&) override { ++imageLists; }
  void Show(bool) override {}
  void Raise() override {}
  void Minimize() override {}
  void Restore() override {}
  POINT GetPosition() const override { return {}; }
  void SetPosition(POINT) override {}
  POINT GetCursorScreenPos() const override { return {}; }

  std::vector<int> widths;
  int imageLists = 0;
};

TEST(Icons, AWindowSystemOfTwoSizesGetsThemAndNoProgramImages) {
  const std::vector<unsigned char> program = SolidIcon(RGB(10, 120, 30), {16, 48, 64});
  platform::RegisterResource(ResourceType::GroupIcon, IDI_TEST, AsBytes(IconBytes()));
  platform::RegisterResource(ResourceType::GroupIcon, platform::kProgramIconId, AsBytes(program));
  HICON hIcon = platform::LoadIconResource(IDI_TEST);
  CTwoSizeWindow window;
  platform::ApplyWindowIcons(window, hIcon, nullptr);
  EXPECT_EQ(window.widths, (std::vector<int>{32, 32}));
  EXPECT_EQ(window.imageLists, 0);
  platform::UnregisterResource(ResourceType::GroupIcon, platform::kProgramIconId);
  platform::UnregisterResource(ResourceType::GroupIcon, IDI_TEST);
}

}  // namespace
