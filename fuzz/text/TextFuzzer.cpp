// Feeds arbitrary bytes to the text path: code page 932 decoding, prefix handling, line
// breaking, layout and glyph blending, all clipped into a small bitmap. The first byte picks
// the DrawText flags and the size, so every option meets every text; its top bit also picks
// a rectangle at the ends of the coordinate range, which must clip, not overflow.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/Gdi.h"

namespace {

// "ＭＳ ゴシック"
constexpr char kGothic[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const char* text = reinterpret_cast<const char*>(data + 1);
  const int length = static_cast<int>(size - 1);

  static const UINT kFlags[] = {DT_CENTER,   DT_VCENTER,    DT_SINGLELINE, DT_WORDBREAK,
                                DT_NOPREFIX, DT_EXPANDTABS, DT_RIGHT,      DT_NOCLIP};
  UINT format = 0;
  for (int i = 0; i < 8; ++i) {
    if (options & (1u << i)) format |= kFlags[i];
  }
  static const int kSizes[] = {90, 200, 300, 400};

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 48, 24);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  CFont font;
  font.CreatePointFont(kSizes[(options >> 3) & 3], kGothic);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetBkMode((options & 0x40) ? OPAQUE : TRANSPARENT);
  dc.SetTextColor(0x0000D1E5);

  RECT rect =
      (options & 0x80) && (options & 0x04) ? RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX} : RECT{-6, 3, 40, 20};
  dc.DrawText(text, length, &rect, format);
  RECT measure{0, 0, 30, 0};
  dc.DrawText(text, length, &measure, format | DT_CALCRECT);
  dc.GetTextExtent(text, length);
  dc.TextOut(-10, -5, text, length);

  dc.SelectObject(oldFont);
  dc.SelectObject(oldBitmap);
  return 0;
}
