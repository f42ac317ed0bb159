// The window layer's paint cycle on the headless screen, on the game's own main dialog
// template (a plain CDialog, so only the window layer paints): a whole repaint (erase, then
// the group box and the five shown push-like radio buttons, each caption in the dialog
// font; the hidden placeholders cost nothing), and one stage button repainted after it is
// disabled or enabled, as the game does every half second.

#include <benchmark/benchmark.h>

#include "app/Resource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Dialog.h"

namespace {

// Runs `body` once inside a running modal dialog, then ends it.
template <typename Body>
void InsideDialog(Body body) {
  auto& screen = platform::headless::Screen();
  screen.Reset();
  CDialog dlg(IDD_MAIN);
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
    CWnd* button = dlg.GetDlgItem(IDC_STAGE1 + 3);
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
