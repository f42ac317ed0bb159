// Renders the two screens of the game to PNG files by running the real main dialog on the
// headless screen and reading its pixels back, so the pictures are what the player sees:
// the title screen with the pointer over Start, and stage 3 just cleared, showing the
// completion message. The stage is played with double-clicks, the way a player does.
//   ringleaper_screens <folder>   writes title-screen.png and play-screen.png

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/ControlRect.h"
#include "app/GameDlg.h"
#include "app/Resource.h"
#include "display/GameColours.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "settings/Progress.h"
#include "tools/art/PngWriter.h"
#include "tools/screens/StageSolver.h"

namespace {

using platform::headless::CHeadlessBackend;
using platform::headless::CHeadlessWindow;

constexpr int kPlayedStage = 2;  // stage 3

class CScreenDlg : public CGameDlg {
 public:
  const CPieceBoard& Board() const { return m_board; }
  // On the screen, not only in the runner: the picture is taken from the pixels.
  bool ShowsMessage() const {
    const CHeadlessWindow* window = platform::headless::Screen().TopWindow();
    const RECT rc = GetControlRect(this, IDC_BOARD);
    int n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y) {
      for (LONG x = rc.left; x < rc.right; ++x) n += window->Pixel(x, y) == kGameYellow ? 1 : 0;
    }
    return n > 20;
  }
};

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

bool WritePicture(const std::filesystem::path& file, const CHeadlessWindow& window) {
  const SIZE size = window.Size();
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(size.cx) * size.cy);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF c = window.Pixel(x, y);
      argb[static_cast<std::size_t>(y) * size.cx + x] =
          0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  return tools::WritePng(file.string(), size.cx, size.cy, argb, false);
}

// Runs the dialog through the steps (each asked again until it returns true), then writes
// the window's pixels and ends the dialog with Escape.
bool Render(const std::filesystem::path& file, const std::vector<std::function<bool(CScreenDlg&)>>& steps) {
  CHeadlessBackend& screen = platform::headless::Screen();
  screen.Reset();
  screen.SetPollMs(5);
  CScreenDlg dlg;
  bool written = false;
  for (const auto& step : steps) screen.AddStep([&dlg, step] { return step(dlg); });
  screen.AddStep([&] {
    written = WritePicture(file, *screen.TopWindow());
    screen.Key(screen.TopWindow(), VK_ESCAPE);
    return true;
  });
  dlg.DoModal();
  return written;
}

void Click(POINT pt) {
  CHeadlessBackend& screen = platform::headless::Screen();
  screen.Click(screen.TopWindow(), pt.x, pt.y);
}

void DoubleClick(POINT pt) {
  CHeadlessBackend& screen = platform::headless::Screen();
  const std::uint32_t t = screen.Now();
  screen.Click(screen.TopWindow(), pt.x, pt.y, t);
  screen.Click(screen.TopWindow(), pt.x, pt.y, t);
}

bool RenderTitle(const std::filesystem::path& file) {
  return Render(file, {[](CScreenDlg& dlg) {
                  const POINT start = Centre(GetControlRect(&dlg, IDC_START));
                  platform::headless::Screen().MouseMove(platform::headless::Screen().TopWindow(), start.x, start.y);
                  return true;
                }});
}

bool RenderCleared(const std::filesystem::path& file) {
  // Stages up to 3 open, as after clearing two; nothing is saved.
  CProgress::Instance()->SetCleared(kPlayedStage);
  std::vector<screens::Jump> jumps;
  std::size_t next = 0;
  int piecesBefore = 0;
  bool cleared = false;
  // A game that stops answering gives a failure, not a tool that never ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const bool written = Render(file, {
                                        [](CScreenDlg& dlg) {
                                          Click(Centre(GetControlRect(&dlg, IDC_STAGE1 + kPlayedStage)));
                                          return true;
                                        },
                                        [](CScreenDlg& dlg) {
                                          Click(Centre(GetControlRect(&dlg, IDC_START)));
                                          return true;
                                        },
                                        // The runner sets the stage up on its worker, then one jump after another.
                                        [&](CScreenDlg& dlg) {
                                          if (std::chrono::steady_clock::now() > deadline) return true;
                                          const int pieces = screens::CountPieces(dlg.Board());
                                          if (pieces == 0) return false;
                                          if (jumps.empty()) {
                                            jumps = screens::SolveStage(dlg.Board());
                                            if (jumps.empty()) return true;
                                          } else if (pieces == piecesBefore) {
                                            return false;
                                          }
                                          if (next == jumps.size()) {
                                            cleared = dlg.ShowsMessage();
                                            return cleared;
                                          }
                                          const screens::Jump& jump = jumps[next++];
                                          piecesBefore = pieces;
                                          DoubleClick(screens::JumpPoint(dlg.Board(), jump));
                                          return false;
                                        },
                                    });
  if (!cleared) std::fprintf(stderr, "stage %d was not cleared\n", kPlayedStage + 1);
  return written && cleared;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const bool ok = RenderTitle(dir / "title-screen.png") && RenderCleared(dir / "play-screen.png");
  if (!ok) std::fprintf(stderr, "could not write the pictures into %s\n", dir.string().c_str());
  return ok ? 0 : 1;
}
