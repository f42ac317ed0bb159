#pragma once
// Inside the drawing layer: the pixel loops of the raster operations, one plain loop over a
// run of one row each, which the compiler vectorises. Runs lie inside their surface; the
// device context has cut them to its clip already. Results keep the colour bits only,
// except where a loop says otherwise.

#include <cstdint>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

inline constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// One of the sixteen R2_* mix modes with the pen's colour fixed.
class CPenMix {
 public:
  CPenMix(int mode, std::uint32_t pen);
  std::uint32_t operator()(std::uint32_t dst) const { return ((dst & m_whereSet) | (~dst & m_whereClear)) & kRgbMask; }

 private:
  std::uint32_t m_whereSet;    // the result's bits where the destination's bit is set
  std::uint32_t m_whereClear;  // and where it is clear
};

// `count` pixels in `colour` through a mix mode; R2_NOP leaves them as they are.
void FillRun(std::uint32_t* row, int count, std::uint32_t colour, int mode);
// Every pixel of `box` in `colour`.
void FillBox(const Surface& surface, const RECT& box, std::uint32_t colour);

// The ternary raster operations BitBlt and StretchBlt know.
bool IsSupportedRop(DWORD rop);
bool RopReadsSource(DWORD rop);
// `count` pixels of `in` combined into `out` by `rop`; `in` is not read (and may be null)
// when the operation has no source, and `pattern` is the brush's pixel for PATCOPY. SRCCOPY
// copies every bit unchanged.
void CombineRun(DWORD rop, std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t pattern);

// The text colour blended over `count` pixels by their coverage (0 leaves a pixel, 255
// gives the colour).
void BlendRun(std::uint32_t* row, const std::uint8_t* coverage, int count, std::uint32_t colour);

}  // namespace platform
