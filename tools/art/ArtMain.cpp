// Writes the game's artwork into a resource folder (normally app/res):
//   piece.bmp, piece_mask.bmp   the coin and its mask, 60 x 60, 8-bit grey palette
//   ringleaper.ico              the application icon, 32 x 32 and 16 x 16, 16 colours
//   icons/ringleaper-16.png, -32.png, -48.png   the icon for desktop themes
// The files are committed; run this only to change the artwork. With --check it writes into
// a scratch folder instead and fails when the committed files differ from what it makes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/art/CoinArt.h"
#include "tools/art/ImageFiles.h"
#include "tools/art/PngWriter.h"

namespace {

const char* const kFiles[] = {"piece.bmp", "piece_mask.bmp", "ringleaper.ico", "icons/ringleaper-16.png",
                              "icons/ringleaper-32.png", "icons/ringleaper-48.png"};

bool WriteAll(const std::filesystem::path& dir) {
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
  return ok;
}

std::vector<char> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] <resource folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  if (!check) {
    if (!WriteAll(dir)) {
      std::fprintf(stderr, "could not write the artwork into %s\n", dir.string().c_str());
      return 1;
    }
    return 0;
  }
  std::error_code ec;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) / ("ringleaper-art-" + std::to_string(::getpid()));
  int differing = 0;
  if (!WriteAll(scratch)) {
    std::fprintf(stderr, "could not write the artwork into %s\n", scratch.string().c_str());
    differing = 1;
  } else {
    for (const char* name : kFiles) {
      if (Read(scratch / name) != Read(dir / name) || Read(dir / name).empty()) {
        std::fprintf(stderr, "%s differs from what tools/art makes; run ringleaper_art on the folder\n", name);
        ++differing;
      }
    }
  }
  std::filesystem::remove_all(scratch, ec);
  return differing == 0 ? 0 : 1;
}
