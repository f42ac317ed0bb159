#pragma once
// What a bitmap knows of its own pixels: rectangles that hold one colour throughout, so
// that a fill with that colour over them has nothing to do. The game fills its whole board
// black and then fills each of the 25 cells black again inside a grey frame; with this
// record the second fill writes only the frames.
//
// Only certainty is kept. Every write other than such a fill forgets the rectangle it may
// touch, and forgetting more than needed is always safe, so the list stays short: pieces
// too small to be worth a look are dropped, and the smallest go when it is full.

#include <array>
#include <cstdint>

#include "platform/core/Types.h"

namespace platform {

class CSolidAreas {
 public:
  void Clear() { m_nCount = 0; }
  // Everything inside `rect` may hold anything now.
  void Forget(const RECT& rect);
  // Every pixel of `rect` holds `colour` now.
  void Filled(const RECT& rect, std::uint32_t colour);
  // The largest part of `rect` known to hold `colour` already; empty when none is.
  RECT KnownPart(const RECT& rect, std::uint32_t colour) const;

  int Count() const { return m_nCount; }

  static constexpr int kMaxAreas = 32;
  static constexpr long long kMinArea = 256;  // pixels; smaller pieces are not worth keeping

 private:
  // Plain members: a scratch array of these costs nothing to set up.
  struct Area {
    LONG left, top, right, bottom;
    std::uint32_t colour;
  };
  void Add(const Area& area);

  std::array<Area, kMaxAreas> m_areas{};
  int m_nCount = 0;
};

}  // namespace platform
