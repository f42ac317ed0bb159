/*
 * Takes a window's zeroed pixels from an anonymous mapping, or from the heap when that fails, and
 * frees them the matching way.
 */
#include "platform/backend/sdl/PixelBuffer.h"

#include <sys/mman.h>

#include <new>

namespace platform::sdl {

CPixelBuffer::CPixelBuffer(std::size_t pixels) : m_nPixels(pixels), m_nBytes(pixels * sizeof(std::uint32_t)) {
  // mmap refuses a length of zero; the pointer stays null, which delete[] accepts.
  if (m_nBytes == 0) return;
  void* mapped = mmap(nullptr, m_nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) {
    m_pData = static_cast<std::uint32_t*>(mapped);
    m_bMapped = true;
    return;
  }
  // Anonymous memory comes zeroed; this does too.
  m_pData = new std::uint32_t[pixels]();
}

CPixelBuffer::~CPixelBuffer() {
  if (m_bMapped) {
    munmap(m_pData, m_nBytes);
  } else {
    delete[] m_pData;
  }
}

}  // namespace platform::sdl
