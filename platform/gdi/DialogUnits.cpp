/*
 * Finds the pixel size of a font's dialog units, from a table or by measuring the font, caches it
 * per face and size, and scales rectangles with it.
 */
#include "platform/gdi/DialogUnits.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/NamedFaceUnits.h"

namespace platform {
namespace {

SIZE MeasuredBaseUnits(LPCSTR faceName, int pointSize) {
  CFont font;
  CDC dc;
  // CreatePointFont takes tenths of a point.
  if (!font.CreatePointFont(pointSize * 10, faceName) || !dc.CreateCompatibleDC(nullptr)) return SIZE{8, 16};
  SIZE base{8, 16};
  CFont* old = dc.SelectObject(&font);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const SIZE extent = dc.GetTextExtent(kLetters, 52);
  TEXTMETRIC tm;
  // Halves extent / 26 with rounding, which gives the average of 52 letters: 392 gives 15, then 8;
  // 380 gives 14, then 7.
  if (dc.GetTextMetrics(&tm) && extent.cx > 0 && tm.tmHeight > 0) base = SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
  dc.SelectObject(old);
  return base;
}

}  // namespace

SIZE DialogBaseUnits(LPCSTR faceName, int pointSize) {
  static std::mutex lock;
  static std::map<std::pair<std::string, int>, SIZE> cache;
  const auto key = std::make_pair(std::string(faceName != nullptr ? faceName : ""), pointSize);
  {
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  // A face standing in for a named one keeps the layout drawn for the named face; a face
  // that is there, or one the table does not know, measures itself.
  const std::optional<SIZE> named = NamedFaceBaseUnits(faceName, pointSize);
  const SIZE base = named && !SystemHasFace(faceName) ? *named : MeasuredBaseUnits(faceName, pointSize);
  // The lock is not held while measuring, so two threads may both compute a new key; the later one
  // simply stores its result again.
  std::lock_guard<std::mutex> guard(lock);
  cache[key] = base;
  return base;
}

RECT MapDialogUnits(const RECT& du, SIZE base) {
  return RECT{MulDiv(du.left, base.cx, 4), MulDiv(du.top, base.cy, 8), MulDiv(du.right, base.cx, 4),
              MulDiv(du.bottom, base.cy, 8)};
}

RECT DialogItemRect(int x, int y, int width, int height, SIZE base) {
  // Scaling the right edge, not the width, keeps neighbours flush: with base.cx = 6, x = 5 and
  // width 5 give 8 to 15, where a control at 10 starts.
  return MapDialogUnits(RECT{x, y, x + width, y + height}, base);
}

}  // namespace platform
