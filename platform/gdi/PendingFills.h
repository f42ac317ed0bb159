#pragma once
// What a bitmap has been asked to draw but has not written yet: rectangles whose pixels are
// known without looking at the bitmap's memory: one colour, a framed box (a frame in one
// colour around an inside of another), or a kept picture (ComposedPictures.h). They are
// written when something comes to look at their pixels, or to draw over part of them, and
// then only where it does.
//
// The game fills its whole board black, draws each of its 25 cells as a black box in a grey
// frame and combines two coin pictures with it, then copies the board to the window. Each
// cell stays pending as a framed box, becomes a kept picture with each combination, and is
// written straight into the window by the copy: most of the board buffer is never written
// at all, and no pixel of it twice.
//
// The record is exact, not a guess: a pending rectangle is only ever dropped after it is
// written, or where something else has written every one of its pixels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

struct ComposedPicture;
struct StretchRequest;

// Writes `colour` into every pixel of `box` (inside the surface).
void FillPixels(const Surface& surface, const RECT& box, std::uint32_t colour);
// Writes the part inside `box` of a figure with a frame `frameWidth` wide in `frame` and
// the rest in `inside`; the figure is more than twice the frame's width across each way.
void FillFramedPixels(const Surface& surface, const RECT& box, const RECT& figure, int frameWidth, std::uint32_t frame,
                      std::uint32_t inside);

class CPendingFills {
 public:
  CPendingFills();
  ~CPendingFills();
  CPendingFills(const CPendingFills&) = delete;
  CPendingFills& operator=(const CPendingFills&) = delete;

  bool IsEmpty() const { return m_nCount == 0; }
  // The caller writes every pixel of `rect` next: what was pending there is void.
  void Cover(const Surface& surface, const RECT& rect) { Carve(surface, rect, false); }
  // The caller reads, or writes some of, the pixels of `rect` next: what is pending there is
  // written now.
  void Settle(const Surface& surface, const RECT& rect) { Carve(surface, rect, true); }
  void SettleAll(const Surface& surface);
  // Every pixel of `rect` is to be `colour` from now on.
  void Fill(const Surface& surface, const RECT& rect, std::uint32_t colour);
  // The pixels of `box` (inside `figure`) are to be those of a figure with a frame
  // `frameWidth` wide in `frame` and the rest in `inside`; the figure is more than twice
  // the frame's width across each way.
  void FillFramed(const Surface& surface, const RECT& box, const RECT& figure, int frameWidth, std::uint32_t frame,
                  std::uint32_t inside);
  // `dest` is to be combined by `rop` with a stretch of dest's size that `request` names.
  // When every pixel of `dest` is pending (in one area, or a few side by side), the result
  // stays pending too, as a kept picture, and the answer is true; otherwise nothing is
  // done. `source` gives the stretched pixels, or null when they cannot be had; it is only
  // asked when the result is not kept yet.
  bool Combine(const Surface& surface, const RECT& dest, const StretchRequest& request, DWORD rop,
               const std::function<const std::uint32_t*()>& source);
  // Writes the pixels of `from` (inside the surface), as they are meant to be, to `to`, rows
  // `toStride` pixels apart, and writes nothing here.
  void CopyOut(const Surface& surface, const RECT& from, std::uint32_t* to, std::ptrdiff_t toStride) const;

  static constexpr int kMaxFills = 64;
  static constexpr long long kMinArea = 256;  // pixels; a smaller fill is written at once when half the room is taken

  enum class Look : std::uint8_t { Solid, Framed, Picture };
  struct Edges {
    LONG left, top, right, bottom;
  };
  // Plain members: a scratch array of these costs nothing to set up.
  struct Area {
    LONG left, top, right, bottom;
    Look look;
    int frameWidth;                  // Framed
    std::uint32_t colour;            // Solid: every pixel; Framed: the inside
    std::uint32_t frame;             // Framed
    Edges figure;                    // Framed: the whole figure; Picture: where the picture lies
    const ComposedPicture* picture;  // Picture: held by m_held
  };

 private:
  void Carve(const Surface& surface, const RECT& rect, bool write);
  // Keeps an area pending, or writes it when it is small or there is no room for it.
  void Keep(const Surface& surface, const Area& area);
  void Hold(std::shared_ptr<const ComposedPicture> picture);

  std::array<Area, kMaxFills> m_areas;  // only the first m_nCount are ever read
  int m_nCount = 0;
  std::vector<std::shared_ptr<const ComposedPicture>> m_held;  // what the Picture areas show
};

}  // namespace platform
