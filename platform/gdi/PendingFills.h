#pragma once
// Fills a bitmap has been asked for but has not written yet: rectangles whose pixels are
// one colour, whatever their memory still holds. A fill is written when something comes to
// look at its pixels, or to draw over part of them, and then only where it does: the game
// fills its whole board black, fills each of the 25 cells black again inside a grey frame
// and then draws a coin into each cell, and so each cell's black is written just before
// its coin is combined with it, while those pixels are at hand, instead of in two passes
// over the whole board beforehand. Pixels a later fill covers whole are never written twice.
//
// The record is exact, not a guess: a pending rectangle is only ever dropped after it is
// written, or where something else has written every one of its pixels.

#include <array>
#include <cstdint>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

// Writes `colour` into every pixel of `box` (inside the surface).
void FillPixels(const Surface& surface, const RECT& box, std::uint32_t colour);

class CPendingFills {
 public:
  bool IsEmpty() const { return m_nCount == 0; }
  // The caller writes every pixel of `rect` next: what was pending there is void.
  void Cover(const Surface& surface, const RECT& rect) { Carve(surface, rect, false); }
  // The caller reads, or writes some of, the pixels of `rect` next: what is pending there is
  // written now.
  void Settle(const Surface& surface, const RECT& rect) { Carve(surface, rect, true); }
  void SettleAll(const Surface& surface);
  // Every pixel of `rect` is to be `colour` from now on.
  void Fill(const Surface& surface, const RECT& rect, std::uint32_t colour);

  static constexpr int kMaxFills = 32;
  static constexpr long long kMinArea = 256;  // pixels; a smaller fill is written at once

 private:
  // Plain members: a scratch array of these costs nothing to set up.
  struct Area {
    LONG left, top, right, bottom;
    std::uint32_t colour;
  };
  void Carve(const Surface& surface, const RECT& rect, bool write);
  // Keeps a fill pending, or writes it when it is small or there is no room for it.
  void Keep(const Surface& surface, const Area& area);

  std::array<Area, kMaxFills> m_areas{};
  int m_nCount = 0;
};

}  // namespace platform
