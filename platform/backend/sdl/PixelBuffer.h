#pragma once
// A window's own copy of its pixels, zeroed, in memory of its own mapping and not written
// at its making: a fresh buffer of a window's size takes a page fault for every 4 KiB at
// its first touch, a few microseconds each, most of a millisecond before a new window's
// first frame, so the window has the kernel make those pages beside its other start-up
// work (CSdlWindow::PrepareSurface) instead of zeroing them here.

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

class CPixelBuffer {
 public:
  explicit CPixelBuffer(std::size_t pixels);
  ~CPixelBuffer();
  CPixelBuffer(const CPixelBuffer&) = delete;
  CPixelBuffer& operator=(const CPixelBuffer&) = delete;

  std::uint32_t* data() { return m_pData; }
  const std::uint32_t* data() const { return m_pData; }
  std::size_t size() const { return m_nPixels; }

 private:
  std::uint32_t* m_pData = nullptr;
  std::size_t m_nPixels = 0;
  std::size_t m_nBytes = 0;
  bool m_bMapped = false;  // from mmap; otherwise from new[]
};

}  // namespace platform::sdl
