// Writes the game's artwork into a resource folder (normally app/res):
//   piece.bmp, piece_mask.bmp   the coin and its mask, 60 x 60, 8-bit grey palette
//   ringleaper.ico              the application icon, 32 x 32 and 16 x 16, 16 colours
//   icons/ringleaper-16.png, -32.png, -48.png   the icon for desktop themes
// The files are committed; run this only to change the artwork.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/CoinArt.h"
#include "tools/art/ImageFiles.h"
#include "tools/art/PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir / "icons", ec);
  constexpr int kCoinSize = 60;
  bool ok = art::WriteGreyBmp((dir / "piece.bmp").string(), kCoinSize, kCoinSize, art::CoinPicture(kCoinSize));
  ok = art::WriteGreyBmp((dir / "piece_mask.bmp").string(), kCoinSize, kCoinSize, art::CoinMask(kCoinSize)) && ok;
  ok = art::WriteIco((dir / "ringleaper.ico").string(), {art::IconArt(32), art::IconArt(16)}) && ok;
  for (int size : {16, 32, 48}) {
    const std::string name = "ringleaper-" + std::to_string(size) + ".png";
    ok = tools::WritePng((dir / "icons" / name).string(), size, size, art::IconArgb(art::IconArt(size)), true) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "could not write the artwork into %s\n", dir.string().c_str());
    return 1;
  }
  return 0;
}
