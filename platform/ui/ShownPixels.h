#pragma once
// What the window system's copy of a window shows, for a window that paints straight into
// the memory the window system reads from: without a second copy of the window beside it,
// a repaint still sends only the pixels it changed. A frame is mostly long runs of one
// colour (the dialog face, the board's cells, the boxes), and half its rows are the row
// above again, so a row is kept as its runs and the pixels between them, or as the row
// above; the record is a tenth of the frame's size or less, and a compare against it reads
// the frame once instead of two frames.
//
// Once per frame: FindChanges, the window system takes the rectangles, then ChangesSent;
// the frame must not be drawn on in between.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

class CShownPixels {
 public:
  // All of `frame` is on the screen.
  void Reset(const Surface& frame);
  // Nothing is known to be on the screen.
  void Clear();
  bool IsEmpty() const { return m_rows.empty(); }
  int Width() const { return m_nWidth; }
  int Height() const { return static_cast<int>(m_rows.size()); }

  // Rectangles that together cover every pixel of `area` in which `frame` (of the size
  // given to Reset) differs from the screen: one per run of changed rows, as wide as the
  // changes in those rows.
  std::vector<RECT> FindChanges(const Surface& frame, const RECT& area);
  // The changes the last FindChanges found are on the screen now.
  void ChangesSent(const Surface& frame);

  // The memory the record holds, for the figures.
  std::size_t Bytes() const;

 private:
  bool Changed(int y) const {
    const auto& changed = m_changed[static_cast<std::size_t>(y)];
    return changed.first != changed.second;
  }

  int m_nWidth = 0;
  // Each row: tokens of a header (count << 1 | 1 for pixels as they are, | 0 for a run of
  // one colour) and then the pixels or the colour; empty where the row shows what the
  // row m_source names shows (one above it, or one above that row, ...).
  std::vector<std::vector<std::uint32_t>> m_rows;
  std::vector<int> m_source;
  // Per row, the changed columns [first, end) FindChanges found; first == end: none. And
  // where it looked: once sent, the screen shows that part as the frame has it.
  std::vector<std::pair<int, int>> m_changed;
  RECT m_rcLooked{};
  // Per row, whether FindChanges found the frame repeating the row above where the screen
  // did too: then both changed alike, and it shares the row above's new tokens.
  std::vector<bool> m_asAbove;
  std::vector<std::uint32_t> m_scratch;
};

}  // namespace platform
