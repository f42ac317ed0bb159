#include "platform/gdi/RasterOps.h"

#include <algorithm>

#include "platform/gdi/GdiTypes.h"

namespace platform {

// The mode is a truth table over (pen, destination) bits: bit 0 of `mode - 1` gives the
// result where both are clear, bit 1 where only the destination is set, bit 2 where only
// the pen is, bit 3 where both are.
CPenMix::CPenMix(int mode, std::uint32_t pen) {
  const unsigned table = static_cast<unsigned>(mode - 1);
  const auto all = [table](unsigned bit) { return (table & bit) != 0 ? ~0u : 0u; };
  m_whereSet = (pen & all(8)) | (~pen & all(2));
  m_whereClear = (pen & all(4)) | (~pen & all(1));
}

void FillRun(std::uint32_t* row, int count, std::uint32_t colour, int mode) {
  if (count <= 0 || mode == R2_NOP) return;
  if (mode == R2_COPYPEN) {
    std::fill(row, row + count, colour);
    return;
  }
  const CPenMix mix(mode, colour);
  for (int i = 0; i < count; ++i) row[i] = mix(row[i]);
}

void FillBox(const Surface& surface, const RECT& box, std::uint32_t colour) {
  for (int y = box.top; y < box.bottom; ++y) {
    FillRun(surface.Row(y) + box.left, box.right - box.left, colour, R2_COPYPEN);
  }
}

bool IsSupportedRop(DWORD rop) {
  switch (rop) {
    case SRCCOPY:
    case SRCPAINT:
    case SRCAND:
    case SRCINVERT:
    case NOTSRCCOPY:
    case DSTINVERT:
    case PATCOPY:
    case BLACKNESS:
    case WHITENESS:
      return true;
    default:
      return false;
  }
}

bool RopReadsSource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

void CombineRun(DWORD rop, std::uint32_t* out, const std::uint32_t* in, int count, std::uint32_t pattern) {
  if (count <= 0) return;
  switch (rop) {
    case SRCCOPY:
      std::copy(in, in + count, out);
      return;
    case SRCPAINT:
      for (int i = 0; i < count; ++i) out[i] = (in[i] | out[i]) & kRgbMask;
      return;
    case SRCAND:
      for (int i = 0; i < count; ++i) out[i] = in[i] & out[i] & kRgbMask;
      return;
    case SRCINVERT:
      for (int i = 0; i < count; ++i) out[i] = (in[i] ^ out[i]) & kRgbMask;
      return;
    case NOTSRCCOPY:
      for (int i = 0; i < count; ++i) out[i] = ~in[i] & kRgbMask;
      return;
    case DSTINVERT:
      for (int i = 0; i < count; ++i) out[i] = ~out[i] & kRgbMask;
      return;
    case PATCOPY:
      std::fill(out, out + count, pattern);
      return;
    case BLACKNESS:
      std::fill(out, out + count, 0u);
      return;
    case WHITENESS:
      std::fill(out, out + count, kRgbMask);
      return;
    default:
      return;
  }
}

// Each channel is (text * a + pixel * (255 - a) + 127) / 255, exact; red and blue are worked
// out side by side in one 32-bit value, as neither sum reaches 65536, and x / 255 is
// (x + 1 + (x >> 8)) >> 8 for every x below that.
void BlendRun(std::uint32_t* row, const std::uint8_t* coverage, int count, std::uint32_t colour) {
  const std::uint32_t srb = colour & 0x00FF00FFu, sg = (colour >> 8) & 0xFFu;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t a = coverage[i], inv = 255 - a, d = row[i];
    std::uint32_t rb = srb * a + (d & 0x00FF00FFu) * inv + 0x007F007Fu;
    std::uint32_t g = sg * a + ((d >> 8) & 0xFFu) * inv + 127;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    row[i] = rb | (g << 8);
  }
}

}  // namespace platform
