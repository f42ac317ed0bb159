#include "platform/gdi/BitmapPixels.h"

#include <utility>

namespace platform {

CBitmapPixels::CBitmapPixels(std::size_t count) : m_nCount(count) {
  if (count == 0) return;
  const std::size_t bytes = count * sizeof(std::uint32_t);
  if (bytes >= kPagedFrom) {
    m_pages = CZeroPages(bytes);
    m_pPixels = static_cast<std::uint32_t*>(m_pages.Data());
  }
  // Small, or the system had no pages to spare: the heap, zeroed by hand.
  if (m_pPixels == nullptr) {
    m_heap.reset(new std::uint32_t[count]());
    m_pPixels = m_heap.get();
  }
}

CBitmapPixels::CBitmapPixels(CBitmapPixels&& other) noexcept
    : m_pages(std::move(other.m_pages)),
      m_heap(std::move(other.m_heap)),
      m_pPixels(std::exchange(other.m_pPixels, nullptr)),
      m_nCount(std::exchange(other.m_nCount, 0)) {}

CBitmapPixels& CBitmapPixels::operator=(CBitmapPixels&& other) noexcept {
  if (this != &other) {
    m_pages = std::move(other.m_pages);
    m_heap = std::move(other.m_heap);
    m_pPixels = std::exchange(other.m_pPixels, nullptr);
    m_nCount = std::exchange(other.m_nCount, 0);
  }
  return *this;
}

}  // namespace platform
