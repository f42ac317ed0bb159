/*
 * Chooses storage for pixels by size in bytes, with the heap as fallback when the kernel gives no
 * pages. Whichever owner holds the memory, access goes through m_pPixels.
 */
#include "platform/gdi/BitmapPixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

CBitmapPixels::CBitmapPixels(std::size_t count, Unwritten) : m_nCount(count) {
  if (count == 0) return;
  // At four bytes a pixel the switch comes at 16384 pixels: 128 by 128 asks for pages, 127 by 128
  // goes to the heap.
  if (count * sizeof(std::uint32_t) >= kPagedFrom) {
    m_pages = CZeroPages(count * sizeof(std::uint32_t));
    m_pPixels = static_cast<std::uint32_t*>(m_pages.Data());
  }
  // Small, or the system had no pages to spare: the heap.
  if (m_pPixels == nullptr) {
    m_heap.reset(new std::uint32_t[count]);
    m_pPixels = m_heap.get();
  }
}

CBitmapPixels::CBitmapPixels(std::size_t count) : CBitmapPixels(count, Unwritten{}) {
  // The kernel's pages come zeroed; the heap's do not.
  if (m_heap) std::fill(begin(), end(), 0u);
}

CBitmapPixels CBitmapPixels::CopyOf(const std::uint32_t* from, std::size_t count) {
  CBitmapPixels pixels(count, Unwritten{});
  if (count > 0) std::memcpy(pixels.m_pPixels, from, count * sizeof(std::uint32_t));
  return pixels;
}

// Moving an owner does not move its memory, so the pointer taken over stays valid.
CBitmapPixels::CBitmapPixels(CBitmapPixels&& other) noexcept
    : m_pages(std::move(other.m_pages)),
      m_heap(std::move(other.m_heap)),
      m_pPixels(std::exchange(other.m_pPixels, nullptr)),
      m_nCount(std::exchange(other.m_nCount, 0)) {}

CBitmapPixels& CBitmapPixels::operator=(CBitmapPixels&& other) noexcept {
  if (this != &other) {
    // Both owners are assigned, even from empty ones, since that frees whatever this object held
    // before.
    m_pages = std::move(other.m_pages);
    m_heap = std::move(other.m_heap);
    m_pPixels = std::exchange(other.m_pPixels, nullptr);
    m_nCount = std::exchange(other.m_nCount, 0);
  }
  return *this;
}

}  // namespace platform
