#include "platform/ui/ShownPixels.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/RowCompare.h"

namespace platform {
namespace {

// Shorter runs stay among the pixels around them: a run takes two words, and each token
// costs a compare as much time as a few pixels do (text's edges make many short runs).
constexpr int kShortestRun = 8;

constexpr std::uint32_t Header(int count, bool asIs) {
  return static_cast<std::uint32_t>(count) << 1 | (asIs ? 1u : 0u);
}
constexpr int CountOf(std::uint32_t header) { return static_cast<int>(header >> 1); }
constexpr bool IsAsIs(std::uint32_t header) { return (header & 1u) != 0; }
constexpr std::size_t TokenLength(std::uint32_t header) {
  return IsAsIs(header) ? 1 + static_cast<std::size_t>(CountOf(header)) : 2;
}

// Each token of a kept row that meets the columns [from, to): visit(t, x, a, b) with the
// token's index t, its first column x, and the part [a, b) of it inside the columns.
template <class Visit>
inline void ForEachTokenIn(const std::vector<std::uint32_t>& row, int from, int to, Visit visit) {
  int x = 0;
  for (std::size_t t = 0; t < row.size() && x < to; t += TokenLength(row[t])) {
    const int count = CountOf(row[t]);
    const int a = std::max(x, from);
    const int b = std::min(x + count, to);
    if (a < b) visit(t, x, a, b);
    x += count;
  }
}

// Writes one row's tokens, joining a token to the one before it where both are runs of
// one colour or both pixels as they are, so rows stay short however often they change.
class CRowWriter {
 public:
  explicit CRowWriter(std::vector<std::uint32_t>& out) : m_out(out) { m_out.clear(); }

  void Run(std::uint32_t colour, int count) {
    if (count <= 0) return;
    if (m_bAny && !IsAsIs(m_out[m_nLast]) && m_out[m_nLast + 1] == colour) {
      m_out[m_nLast] += Header(count, false);
      return;
    }
    Start(Header(count, false));
    m_out.push_back(colour);
  }

  void AsIs(const std::uint32_t* pixels, int count) {
    if (count <= 0) return;
    if (m_bAny && IsAsIs(m_out[m_nLast])) {
      m_out[m_nLast] += Header(count, false);
    } else {
      Start(Header(count, true));
    }
    m_out.insert(m_out.end(), pixels, pixels + count);
  }

  // The pixels, cut into runs and what lies between them.
  void Encode(const std::uint32_t* pixels, int count) {
    int pending = 0;  // the first pixel not written yet
    int x = 0;
    while (x < count) {
      const std::uint32_t colour = pixels[x];
      int end = x + 1;
      // Pixels that differ from their neighbour (text's edges, a coin's shading) are the
      // common case here: only a second pixel of the colour makes looking further worth it.
      if (end < count && pixels[end] == colour)
        end += 1 + rows::FirstNotColour(pixels + end + 1, colour, count - end - 1);
      if (end - x >= kShortestRun) {
        AsIs(pixels + pending, x - pending);
        Run(colour, end - x);
        pending = end;
      }
      x = end;
    }
    AsIs(pixels + pending, count - pending);
  }

  // The columns [from, to) of a row already kept.
  void Copy(const std::vector<std::uint32_t>& row, int from, int to) {
    ForEachTokenIn(row, from, to, [&](std::size_t t, int x, int a, int b) {
      if (IsAsIs(row[t])) {
        AsIs(row.data() + t + 1 + (a - x), b - a);
      } else {
        Run(row[t + 1], b - a);
      }
    });
  }

 private:
  void Start(std::uint32_t header) {
    m_nLast = m_out.size();
    m_bAny = true;
    m_out.push_back(header);
  }

  std::vector<std::uint32_t>& m_out;
  std::size_t m_nLast = 0;
  bool m_bAny = false;
};

// The changed columns of `pixels` within [left, right) against a kept row: [first, end), or
// first == end where none changed.
std::pair<int, int> ChangedColumns(const std::vector<std::uint32_t>& row, const std::uint32_t* pixels, int left,
                                   int right) {
  int first = right;
  int end = right;
  ForEachTokenIn(row, left, right, [&](std::size_t t, int x, int a, int b) {
    const std::uint32_t* now = pixels + a;
    const int n = b - a;
    int from = n;
    int to = n;
    if (IsAsIs(row[t])) {
      const std::uint32_t* kept = row.data() + t + 1 + (a - x);
      if (!rows::Same(now, kept, n)) {
        from = rows::FirstDifference(now, kept, n);
        to = rows::EndOfDifferences(now, kept, from, n);
      }
    } else {
      from = rows::FirstNotColour(now, row[t + 1], n);
      if (from < n) to = rows::EndOfNotColour(now, row[t + 1], from, n);
    }
    if (from < n) {
      if (first == right) first = a + from;
      end = a + to;
    }
  });
  if (first == right) return {right, right};
  return {first, end};
}

// A frame after a pause finds the record out of the caches, a row's tokens somewhere of
// their own: each row would wait for its first tokens, where asking for them a few rows
// ahead has them there in time.
constexpr int kRowsAhead = 3;
constexpr std::size_t kWordsAhead = 128;  // eight cache lines

void Prefetch(const std::vector<std::uint32_t>& row) {
#if defined(__GNUC__)
  const std::size_t words = std::min(row.size(), kWordsAhead);
  for (std::size_t w = 0; w < words; w += 16) __builtin_prefetch(row.data() + w);
#else
  (void)row;
#endif
}

bool SameRows(const std::uint32_t* a, const std::uint32_t* b, int left, int right) {
  return std::memcmp(a + left, b + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t)) == 0;
}

}  // namespace

void CShownPixels::Reset(const Surface& frame) {
  if (frame.IsEmpty()) {
    Clear();
    return;
  }
  m_nWidth = frame.width;
  const auto height = static_cast<std::size_t>(frame.height);
  m_rows.resize(height);
  m_source.resize(height);
  m_changed.assign(height, {0, 0});
  m_asAbove.assign(height, false);
  for (int y = 0; y < frame.height; ++y) {
    auto& row = m_rows[static_cast<std::size_t>(y)];
    if (y > 0 && SameRows(frame.Row(y), frame.Row(y - 1), 0, m_nWidth)) {
      m_source[static_cast<std::size_t>(y)] = m_source[static_cast<std::size_t>(y) - 1];
      std::vector<std::uint32_t>().swap(row);
      continue;
    }
    m_source[static_cast<std::size_t>(y)] = y;
    CRowWriter(m_scratch).Encode(frame.Row(y), m_nWidth);
    row.assign(m_scratch.begin(), m_scratch.end());
    row.shrink_to_fit();
  }
}

void CShownPixels::Clear() {
  m_nWidth = 0;
  m_rows.clear();
  m_source.clear();
  m_changed.clear();
  m_asAbove.clear();
}

std::vector<RECT> CShownPixels::FindChanges(const Surface& frame, const RECT& area) {
  std::vector<RECT> bands;
  std::fill(m_changed.begin(), m_changed.end(), std::pair<int, int>{0, 0});
  std::fill(m_asAbove.begin(), m_asAbove.end(), false);
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min({static_cast<int>(area.right), m_nWidth, frame.width});
  const int bottom = std::min({static_cast<int>(area.bottom), Height(), frame.height});
  m_rcLooked = RECT{};
  if (frame.IsEmpty() || left >= right || top >= bottom) return bands;
  m_rcLooked = RECT{left, top, right, bottom};
  bool open = false;
  RECT band{};
  for (int y = top; y < bottom; ++y) {
    if (y + kRowsAhead < bottom)
      Prefetch(m_rows[static_cast<std::size_t>(m_source[static_cast<std::size_t>(y) + kRowsAhead])]);
    const std::uint32_t* now = frame.Row(y);
    const int source = m_source[static_cast<std::size_t>(y)];
    // A row the screen shows as the row above it, where the frame repeats that row too, has
    // changed exactly where the row above did: one compare, with a row still in the cache.
    const bool asAbove =
        y > top && source == m_source[static_cast<std::size_t>(y) - 1] && SameRows(now, frame.Row(y - 1), left, right);
    m_asAbove[static_cast<std::size_t>(y)] = asAbove;
    const auto [first, end] = asAbove ? m_changed[static_cast<std::size_t>(y) - 1]
                                      : ChangedColumns(m_rows[static_cast<std::size_t>(source)], now, left, right);
    if (first == end) {
      if (open) bands.push_back(band);
      open = false;
      continue;
    }
    m_changed[static_cast<std::size_t>(y)] = {first, end};
    if (!open) {
      band = RECT{first, y, end, y + 1};
      open = true;
    } else {
      band.left = std::min<LONG>(band.left, first);
      band.right = std::max<LONG>(band.right, end);
      band.bottom = y + 1;
    }
  }
  if (open) bands.push_back(band);
  return bands;
}

void CShownPixels::ChangesSent(const Surface& frame) {
  const int height = std::min(Height(), frame.height);
  // Rows that showed what a changed row showed still show it: the first of each run of them
  // takes a copy of those tokens, the rest share the copy. Before any row is rewritten.
  int copiedFrom = -1;  // the row whose tokens the row above copied, if it did
  for (int y = 0; y < height; ++y) {
    const auto index = static_cast<std::size_t>(y);
    const int source = m_source[index];
    if (source == y || Changed(y) || !Changed(source)) {
      copiedFrom = -1;
      continue;
    }
    if (copiedFrom == source) {
      m_source[index] = m_source[index - 1];
      continue;
    }
    m_rows[index] = m_rows[static_cast<std::size_t>(source)];
    m_source[index] = y;
    copiedFrom = source;
  }
  // From the bottom up, so the old tokens a changed row shared with a row above are still
  // there when it is rewritten. A changed row the frame repeats from the row above, which
  // showed the same before, shows the same again: it is not rewritten but shares.
  for (int y = height - 1; y >= 0; --y) {
    const auto index = static_cast<std::size_t>(y);
    if (!Changed(y) || m_asAbove[index]) continue;
    const auto [first, end] = m_changed[index];
    {
      const std::vector<std::uint32_t>& old = m_rows[static_cast<std::size_t>(m_source[index])];
      CRowWriter writer(m_scratch);
      writer.Copy(old, 0, first);
      writer.Encode(frame.Row(y) + first, end - first);
      writer.Copy(old, end, m_nWidth);
    }
    // Into the row's own memory where it fits, so a frame like the last costs no allocation.
    m_rows[index].assign(m_scratch.begin(), m_scratch.end());
    m_source[index] = y;
  }
  for (int y = 1; y < height; ++y) {
    const auto index = static_cast<std::size_t>(y);
    if (Changed(y) && m_asAbove[index]) m_source[index] = m_source[index - 1];
  }
  // Where the screen now shows whole rows as the frame has them, a rewritten row like the
  // one above shares that row's tokens.
  if (m_rcLooked.left == 0 && m_rcLooked.right == m_nWidth) {
    for (int y = std::max<int>(m_rcLooked.top + 1, 1); y < std::min<int>(m_rcLooked.bottom, height); ++y) {
      const auto index = static_cast<std::size_t>(y);
      if (m_source[index] != y || !Changed(y) || m_asAbove[index]) continue;
      if (!SameRows(frame.Row(y), frame.Row(y - 1), 0, m_nWidth)) continue;
      const int shared = m_source[index - 1];
      for (int z = y; z < Height() && m_source[static_cast<std::size_t>(z)] == y; ++z)
        m_source[static_cast<std::size_t>(z)] = shared;
      std::vector<std::uint32_t>().swap(m_rows[index]);
    }
  }
  std::fill(m_changed.begin(), m_changed.end(), std::pair<int, int>{0, 0});
  m_rcLooked = RECT{};
}

std::size_t CShownPixels::Bytes() const {
  std::size_t bytes = m_rows.capacity() * sizeof(m_rows[0]) + m_source.capacity() * sizeof(int) +
                      m_changed.capacity() * sizeof(m_changed[0]) + m_scratch.capacity() * sizeof(std::uint32_t);
  for (const auto& row : m_rows) bytes += row.capacity() * sizeof(std::uint32_t);
  return bytes;
}

}  // namespace platform
