#include "platform/gdi/NamedFaceUnits.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/Cp932.h"

namespace platform {
namespace {

struct NamedFace {
  const char* faceCp932;
  int points;
  SIZE base;  // average letter width, cell height
};

// At 9 points on a 96-dpi screen each of these faces has a 12-pixel em (9 x 96 / 72), and
// its character cell is exactly that em (ascent and descent add up to it, no internal
// leading): the cell height is 12. Its Latin letters at that size average 6 pixels ("A".."Z"
// and "a".."z" measured together): ＭＳ ゴシック's half-width cell is half its em, and the
// proportional faces' alphabet comes to the same average.
constexpr NamedFace kNamedFaces[] = {
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 9, {6, 12}},  // ＭＳ Ｐゴシック
    {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", 9, {6, 12}},          // ＭＳ ゴシック
    {"MS UI Gothic", 9, {6, 12}},
};

// Face names are equal without regard to the case of their Latin letters; the comparison
// is on characters, as a code page 932 trail byte can look like a letter.
std::u32string FoldedName(std::string_view nameCp932) {
  std::u32string name = cp932::ToUtf32(nameCp932);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; });
  return name;
}

template <class SizeMatches>
const NamedFace* FindNamedFace(LPCSTR faceNameCp932, SizeMatches sizeMatches) {
  if (faceNameCp932 == nullptr) return nullptr;
  std::u32string name;
  for (const NamedFace& face : kNamedFaces) {
    if (!sizeMatches(face)) continue;
    if (name.empty()) name = FoldedName(faceNameCp932);
    if (FoldedName(face.faceCp932) == name) return &face;
  }
  return nullptr;
}

}  // namespace

std::optional<SIZE> NamedFaceBaseUnits(LPCSTR faceNameCp932, int pointSize) {
  const NamedFace* face = FindNamedFace(faceNameCp932, [&](const NamedFace& f) { return f.points == pointSize; });
  if (face == nullptr) return std::nullopt;
  return face->base;
}

std::optional<int> NamedFaceCellHeight(LPCSTR faceNameCp932, int emHeight) {
  const NamedFace* face =
      FindNamedFace(faceNameCp932, [&](const NamedFace& f) { return MulDiv(f.points, 96, 72) == emHeight; });
  if (face == nullptr) return std::nullopt;
  return face->base.cy;
}

}  // namespace platform
