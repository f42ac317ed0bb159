#pragma once
// A memory surface with a bitmap selected, filled with one colour, for pixel tests.

#include <functional>

#include "platform/gdi/Gdi.h"

namespace gditest {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = 0x000000) : m_width(width), m_height(height) {
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateCompatibleBitmap(&m_dc, width, height);
    m_pOld = m_dc.SelectObject(&m_bitmap);
    m_dc.FillSolidRect(0, 0, width, height, fill);
  }
  ~Canvas() { m_dc.SelectObject(m_pOld); }

  CDC* DC() { return &m_dc; }
  COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Pixels for which the predicate holds, and their bounding box.
  int Count(const std::function<bool(COLORREF)>& pred, RECT* box = nullptr) const {
    int n = 0;
    RECT b{m_width, m_height, -1, -1};
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (!pred(At(x, y))) continue;
        ++n;
        b.left = std::min<LONG>(b.left, x);
        b.top = std::min<LONG>(b.top, y);
        b.right = std::max<LONG>(b.right, x + 1);
        b.bottom = std::max<LONG>(b.bottom, y + 1);
      }
    }
    if (box != nullptr) *box = n > 0 ? b : RECT{};
    return n;
  }
  int CountNot(COLORREF c, RECT* box = nullptr) const {
    return Count([c](COLORREF p) { return p != c; }, box);
  }

 private:
  int m_width;
  int m_height;
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
};

// "ＭＳ ゴシック", the face of the game's labels.
inline constexpr char kGothic[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace gditest
