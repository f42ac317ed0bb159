#pragma once
// The pixels of a memory bitmap: XRGB values that all read zero (black) until drawn. A large
// bitmap takes its pages straight from the kernel, so the parts of it nothing ever draws cost
// no memory: the game's Stop-button buffer reaches from the window's corner to the button,
// but only the button's rows are ever drawn. A small one, like the coin pictures loaded
// for every paint, stays on the heap, where making and freeing it is cheap.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/ZeroPages.h"

namespace platform {

class CBitmapPixels {
 public:
  CBitmapPixels() = default;
  explicit CBitmapPixels(std::size_t count);
  CBitmapPixels(CBitmapPixels&& other) noexcept;
  CBitmapPixels& operator=(CBitmapPixels&& other) noexcept;
  CBitmapPixels(const CBitmapPixels&) = delete;
  // A copy of `count` pixels, written once: not zeroed first only to be overwritten.
  static CBitmapPixels CopyOf(const std::uint32_t* from, std::size_t count);
  CBitmapPixels& operator=(const CBitmapPixels&) = delete;

  std::uint32_t* data() const { return m_pPixels; }
  std::size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  std::uint32_t* begin() const { return m_pPixels; }
  std::uint32_t* end() const { return m_pPixels + m_nCount; }

  // From how many bytes on the pixels come from the kernel's pages.
  static constexpr std::size_t kPagedFrom = 64 * 1024;

 private:
  struct Unwritten {};
  CBitmapPixels(std::size_t count, Unwritten);

  CZeroPages m_pages;
  std::unique_ptr<std::uint32_t[]> m_heap;
  std::uint32_t* m_pPixels = nullptr;  // into one of the two above
  std::size_t m_nCount = 0;
};

}  // namespace platform
