#include "tools/art/IconSvg.h"

#include <cstdio>

#include "tools/art/CoinArt.h"

namespace art {
namespace {

// The drawing's own units; the theme scales it to whatever size it wants.
constexpr double kSide = 256;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Circle(double cx, double cy, double r, const std::string& paint) {
  return "  <circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" " + paint + "/>\n";
}

std::string Ring(double cx, double cy, double inner, double outer, const std::string& stroke) {
  return Circle(cx, cy, (inner + outer) / 2,
                "fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" + Num(outer - inner) + "\"");
}

}  // namespace

std::string IconSvg() {
  const double edge = kSide * kIconSmoothEdge;
  const double cx = kSide * kIconCoin.x, cy = kSide * kIconCoin.y, r = kSide * kIconCoin.r;
  // The coin's relief, in the proportions the pixel sizes shade: a rim bevelled outwards, a
  // groove inside it, the face with a raised ring.
  const double rim = r * 0.14, groove = r * 0.07, face = r - rim - groove, ring = face * 0.62, ringHalf = face * 0.06;
  const double dx = kSide * kIconDot.x, dy = kSide * kIconDot.y, dr = kSide * kIconDot.r;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kSide) + "\" height=\"" + Num(kSide) +
         "\" viewBox=\"0 0 " + Num(kSide) + " " + Num(kSide) + "\">\n";
  svg += "  <title>Ringleaper</title>\n";
  svg += "  <defs>\n";
  // Light from the upper left: slopes facing it are bright, slopes facing away dark.
  svg +=
      "    <linearGradient id=\"lit\" x1=\"0.15\" y1=\"0.1\" x2=\"0.85\" y2=\"0.9\">"
      "<stop offset=\"0\" stop-color=\"#f4f4f4\"/><stop offset=\"1\" stop-color=\"#4a4a4a\"/></linearGradient>\n";
  svg +=
      "    <linearGradient id=\"shaded\" x1=\"0.15\" y1=\"0.1\" x2=\"0.85\" y2=\"0.9\">"
      "<stop offset=\"0\" stop-color=\"#5a5a5a\"/><stop offset=\"1\" stop-color=\"#d0d0d0\"/></linearGradient>\n";
  svg +=
      "    <radialGradient id=\"face\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.36\" fy=\"0.33\">"
      "<stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"0.55\" stop-color=\"#c4c4c4\"/>"
      "<stop offset=\"1\" stop-color=\"#8a8a8a\"/></radialGradient>\n";
  svg +=
      "    <radialGradient id=\"gloss\"><stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.6\"/>"
      "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient>\n";
  svg +=
      "    <radialGradient id=\"bead\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.34\" fy=\"0.3\">"
      "<stop offset=\"0\" stop-color=\"#ffd0d0\"/><stop offset=\"0.3\" stop-color=\"#ff2a1a\"/>"
      "<stop offset=\"1\" stop-color=\"#8c0000\"/></radialGradient>\n";
  svg += "  </defs>\n";
  svg += Circle(cx, cy, r, "fill=\"#1a1a1a\"");
  svg += Ring(cx, cy, r - rim, r - edge, "url(#lit)");
  svg += Ring(cx, cy, face, r - rim, "url(#shaded)");
  svg += Circle(cx, cy, face, "fill=\"url(#face)\"");
  svg += Ring(cx, cy, ring - ringHalf, ring, "url(#shaded)");
  svg += Ring(cx, cy, ring, ring + ringHalf, "url(#lit)");
  svg += Circle(cx - r * 0.38, cy - r * 0.42, r * 0.34, "fill=\"url(#gloss)\"");
  svg += Circle(dx, dy, dr, "fill=\"#800000\"");
  svg += Circle(dx, dy, dr - edge, "fill=\"url(#bead)\"");
  svg += "</svg>\n";
  return svg;
}

}  // namespace art
