// The window layer's paint cycle on the headless screen: a whole dialog (erase, the
// dialog's own paint, then a group box, five push-like radio buttons, two push buttons and
// two static texts, each caption in the dialog font), and one control repainted after it is
// disabled or enabled, as the game's stage buttons are every half second.

#include <benchmark/benchmark.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr UINT IDD_BENCH = 9100;
constexpr int IDC_FIRST = 10;

constexpr DialogItemTemplate kItems[] = {
    {-1, "button", "\x83\x58\x83\x65\x81\x5B\x83\x57", 220, 7, 36, 158, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},  // ステージ
    {IDC_FIRST, "button", "1", 226, 18, 21, 12, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 1, "button", "2", 226, 31, 21, 12, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 2, "button", "3", 226, 44, 21, 12, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 3, "button", "4", 226, 57, 21, 12, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {IDC_FIRST + 4, "button", "5", 226, 70, 21, 12, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON | BS_PUSHLIKE},
    {-1, "static", "Ringleaper Version 1.0", 40, 10, 119, 8, WS_CHILD | WS_VISIBLE | SS_NOPREFIX},
    {-1, "static", "\x83\x5F\x83\x43\x83\x41\x83\x8D\x83\x4F", 40, 25, 119, 8, WS_CHILD | WS_VISIBLE},  // ダイアログ
    {20, "button", "&Push", 40, 60, 60, 14, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
    {IDOK, "button", "OK", 40, 90, 60, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kBench{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                0, 0, 0, 263, 245, "Bench", 9, platform::kDialogFontFace, 0, FALSE, 1, kItems};

// Runs `body` once inside a running modal dialog, then ends it.
template <typename Body>
void InsideDialog(Body body) {
  platform::RegisterDialogTemplate(IDD_BENCH, kBench);
  auto& screen = platform::headless::Screen();
  screen.Reset();
  CDialog dlg(IDD_BENCH);
  screen.AddStep([&] {
    body(dlg);
    screen.Key(screen.TopWindow(), VK_ESCAPE);
    return true;
  });
  dlg.DoModal();
}

void BM_WholeDialogRepaint(benchmark::State& state) {
  InsideDialog([&](CDialog& dlg) {
    for (auto _ : state) {
      dlg.InvalidateRect(nullptr, TRUE);
      dlg.UpdateWindow();
    }
  });
}
BENCHMARK(BM_WholeDialogRepaint);

void BM_StageButtonEnableToggle(benchmark::State& state) {
  InsideDialog([&](CDialog& dlg) {
    CWnd* button = dlg.GetDlgItem(IDC_FIRST + 3);
    BOOL enable = TRUE;
    for (auto _ : state) {
      button->EnableWindow(enable);
      dlg.UpdateWindow();
      enable = !enable;
    }
  });
}
BENCHMARK(BM_StageButtonEnableToggle);

}  // namespace

BENCHMARK_MAIN();
