// Writes the game's artwork into a resource folder (normally app/res):
//   piece.bmp, piece_mask.bmp   the coin and its mask, 60 x 60, 8-bit grey palette
//   ringleaper.ico              the icon of the main window and the About box, 32 x 32 and
//                               16 x 16, 16 colours
//   icons/ringleaper-<N>.png    the icon set for desktop themes, N = 16 to 256: the sizes up
//                               to 48 are the 16-colour drawing's pixels, the larger ones
//                               anti-aliased
//   icons/ringleaper.svg        the scalable icon
//   ringleaper-exe.ico          the program file's own icon, from the icon set: 16, 24, 32
//                               and 48 in full colour, 256 as PNG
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
#include "tools/art/IconSmooth.h"
#include "tools/art/IconSvg.h"
#include "tools/art/ImageFiles.h"
#include "tools/art/PngWriter.h"

namespace {

// The hicolor theme's usual sizes. Up to 48 pixels the 16-colour drawing keeps every pixel
// deliberate; above that its flat colours and hard edges would show.
constexpr int kPixelIconSizes[] = {16, 22, 24, 32, 48};
constexpr int kSmoothIconSizes[] = {64, 128, 256};
// The sizes a file manager shows a program at (small icons, lists, tiles, large icons).
constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 256};

// The icon set's image of that size: the 16-colour drawing up to 48, anti-aliased above.
std::vector<std::uint32_t> SetImage(int size) {
  return size <= 48 ? art::IconArgb(art::IconArt(size)) : art::IconSmoothArgb(size);
}

std::string PngName(int size) { return "icons/ringleaper-" + std::to_string(size) + ".png"; }

std::vector<std::string> AllFiles() {
  std::vector<std::string> files = {"piece.bmp", "piece_mask.bmp", "ringleaper.ico", "ringleaper-exe.ico",
                                    "icons/ringleaper.svg"};
  for (int size : kPixelIconSizes) files.push_back(PngName(size));
  for (int size : kSmoothIconSizes) files.push_back(PngName(size));
  return files;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

bool WriteAll(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "icons", ec);
  constexpr int kCoinSize = 60;
  bool ok = art::WriteGreyBmp((dir / "piece.bmp").string(), kCoinSize, kCoinSize, art::CoinPicture(kCoinSize));
  ok = art::WriteGreyBmp((dir / "piece_mask.bmp").string(), kCoinSize, kCoinSize, art::CoinMask(kCoinSize)) && ok;
  ok = art::WriteIco((dir / "ringleaper.ico").string(), {art::IconArt(32), art::IconArt(16)}) && ok;
  for (int size : kPixelIconSizes)
    ok = tools::WritePng((dir / PngName(size)).string(), size, size, SetImage(size), true) && ok;
  for (int size : kSmoothIconSizes)
    ok = tools::WritePng((dir / PngName(size)).string(), size, size, SetImage(size), true) && ok;
  std::vector<art::ArgbIcon> program;
  for (int size : kProgramIconSizes) program.push_back(art::ArgbIcon{size, SetImage(size)});
  ok = art::WriteArgbIco((dir / "ringleaper-exe.ico").string(), program) && ok;
  ok = WriteText(dir / "icons/ringleaper.svg", art::IconSvg()) && ok;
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
    for (const std::string& name : AllFiles()) {
      if (Read(scratch / name) != Read(dir / name) || Read(dir / name).empty()) {
        std::fprintf(stderr, "%s differs from what tools/art makes; run ringleaper_art on the folder\n", name.c_str());
        ++differing;
      }
    }
  }
  std::filesystem::remove_all(scratch, ec);
  return differing == 0 ? 0 : 1;
}
