// Renders the two screens of the game to PNG files, at the real pixel layout, through the
// game's own painting: the title screen with the pointer over Start, and the play screen of
// stage 3 as set up, showing the completion message.
//   ringleaper_screens <folder>   writes title-screen.png and play-screen.png

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/MainDialogLayout.h"
#include "board/PieceBoard.h"
#include "board/StageLayout.h"
#include "platform/gdi/DC.h"
#include "tools/art/PngWriter.h"
#include "tools/screens/StageSelectorSketch.h"

namespace {

constexpr COLORREF kDialogFace = RGB(212, 208, 200);

bool Render(const std::filesystem::path& file, bool playing) {
  const MainDialogLayout layout = ReadMainDialogLayout();
  CPieceBoard board;
  ApplyMainDialogLayout(board, layout);

  // The window's back buffer, erased to the dialog face as the window layer does.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.client.cx) * layout.client.cy);
  CDC window;
  window.AttachSurface(platform::Surface{pixels.data(), layout.client.cx, layout.client.cy, layout.client.cx},
                       RECT{0, 0, layout.client.cx, layout.client.cy}, POINT{0, 0});
  window.FillSolidRect(0, 0, layout.client.cx, layout.client.cy, kDialogFace);

  CString message;
  if (playing) {
    board.m_bPlaying = 1;
    CStageLayout::Setup(&board, 2);
    message = "\x8A\xAE\x90\xAC!!";  // 完成!!
  } else {
    board.UpdateHover(POINT{(layout.start.left + layout.start.right) / 2, (layout.start.top + layout.start.bottom) / 2});
  }
  screens::DrawStageSelector(&window, layout, playing ? 2 : 0, playing ? 3 : 1);
  board.Paint(&window, message);

  std::vector<std::uint32_t> argb(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) argb[i] = 0xFF000000u | pixels[i];
  return tools::WritePng(file.string(), layout.client.cx, layout.client.cy, argb, false);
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
  const bool ok = Render(dir / "title-screen.png", false) && Render(dir / "play-screen.png", true);
  if (!ok) std::fprintf(stderr, "could not write the pictures into %s\n", dir.string().c_str());
  return ok ? 0 : 1;
}
