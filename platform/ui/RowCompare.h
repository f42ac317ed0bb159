#pragma once
// Finding where two rows of pixels differ, or where a row leaves one colour, as fast as a
// plain compare of the row: both present paths run these over every row of every frame, and
// nearly every row of a frame is the same as before.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::rows {

// Sixteen pixels, one cache line, compared at once: a row that did not change costs about
// what a memcmp of it would, and a changed one is found to the block.
constexpr int kBlock = 16;

#if defined(__SSE2__)
// The compiler leaves these loops a word at a time; four vector loads do a block.
using Lanes = __m128i;
inline Lanes Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline Lanes Spread(std::uint32_t colour) { return _mm_set1_epi32(static_cast<int>(colour)); }

inline bool BlockDiffers(const std::uint32_t* a, const std::uint32_t* b) {
  const __m128i diff =
      _mm_or_si128(_mm_or_si128(_mm_xor_si128(Load(a), Load(b)), _mm_xor_si128(Load(a + 4), Load(b + 4))),
                   _mm_or_si128(_mm_xor_si128(Load(a + 8), Load(b + 8)), _mm_xor_si128(Load(a + 12), Load(b + 12))));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(diff, _mm_setzero_si128())) != 0xFFFF;
}

inline bool BlockLeaves(const std::uint32_t* a, Lanes colour) {
  const __m128i diff =
      _mm_or_si128(_mm_or_si128(_mm_xor_si128(Load(a), colour), _mm_xor_si128(Load(a + 4), colour)),
                   _mm_or_si128(_mm_xor_si128(Load(a + 8), colour), _mm_xor_si128(Load(a + 12), colour)));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(diff, _mm_setzero_si128())) != 0xFFFF;
}

// Four pixels: what is left of a span after its blocks, without a pixel-by-pixel loop.
constexpr int kQuad = 4;
inline bool QuadDiffers(const std::uint32_t* a, const std::uint32_t* b) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(Load(a), Load(b))) != 0xFFFF;
}
inline bool QuadLeaves(const std::uint32_t* a, Lanes colour) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(Load(a), colour)) != 0xFFFF;
}
#else
inline std::uint64_t Word(const std::uint32_t* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

using Lanes = std::uint64_t;
inline Lanes Spread(std::uint32_t colour) { return static_cast<std::uint64_t>(colour) * 0x100000001ull; }

inline bool BlockDiffers(const std::uint32_t* a, const std::uint32_t* b) {
  std::uint64_t diff = 0;
  for (int i = 0; i < kBlock; i += 2) diff |= Word(a + i) ^ Word(b + i);
  return diff != 0;
}

inline bool BlockLeaves(const std::uint32_t* a, Lanes twice) {
  std::uint64_t diff = 0;
  for (int i = 0; i < kBlock; i += 2) diff |= Word(a + i) ^ twice;
  return diff != 0;
}

constexpr int kQuad = 2;
inline bool QuadDiffers(const std::uint32_t* a, const std::uint32_t* b) { return Word(a) != Word(b); }
inline bool QuadLeaves(const std::uint32_t* a, Lanes twice) { return Word(a) != twice; }
#endif

// The first pixel in [0, width) that differs, or width.
inline int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int width) {
  int x = 0;
  while (x + kBlock <= width && !BlockDiffers(a + x, b + x)) x += kBlock;
  while (x + kQuad <= width && !QuadDiffers(a + x, b + x)) x += kQuad;
  while (x < width && a[x] == b[x]) ++x;
  return x;
}

// One past the last pixel that differs, where pixel `first` is known to differ.
inline int EndOfDifferences(const std::uint32_t* a, const std::uint32_t* b, int first, int width) {
  int end = width;
  while (end - kBlock > first && !BlockDiffers(a + end - kBlock, b + end - kBlock)) end -= kBlock;
  while (end - kQuad > first && !QuadDiffers(a + end - kQuad, b + end - kQuad)) end -= kQuad;
  while (a[end - 1] == b[end - 1]) --end;
  return end;
}

// Whether [0, width) is the same in both: the library's compare where the span is long
// enough to pay for the call, the vectors here where it is not.
inline bool Same(const std::uint32_t* a, const std::uint32_t* b, int width) {
  if (width >= 4 * kBlock) return std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0;
  return FirstDifference(a, b, width) == width;
}

// The first pixel in [0, width) that is not `colour`, or width.
inline int FirstNotColour(const std::uint32_t* a, std::uint32_t colour, int width) {
  const Lanes spread = Spread(colour);
  int x = 0;
  while (x + kBlock <= width && !BlockLeaves(a + x, spread)) x += kBlock;
  while (x + kQuad <= width && !QuadLeaves(a + x, spread)) x += kQuad;
  while (x < width && a[x] == colour) ++x;
  return x;
}

// One past the last pixel that is not `colour`, where pixel `first` is known not to be.
inline int EndOfNotColour(const std::uint32_t* a, std::uint32_t colour, int first, int width) {
  const Lanes spread = Spread(colour);
  int end = width;
  while (end - kBlock > first && !BlockLeaves(a + end - kBlock, spread)) end -= kBlock;
  while (end - kQuad > first && !QuadLeaves(a + end - kQuad, spread)) end -= kQuad;
  while (a[end - 1] == colour) --end;
  return end;
}

}  // namespace platform::rows
