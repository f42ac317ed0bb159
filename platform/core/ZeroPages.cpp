#include "platform/core/ZeroPages.h"

#include <sys/mman.h>

namespace platform {

CZeroPages::CZeroPages(std::size_t bytes) {
  if (bytes == 0) return;
  // Private and anonymous: the kernel maps its shared zero page until a write faults in a
  // page of our own.
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  m_pData = p;
  m_nBytes = bytes;
}

void CZeroPages::Free() {
  if (m_pData != nullptr) ::munmap(m_pData, m_nBytes);
  m_pData = nullptr;
  m_nBytes = 0;
}

}  // namespace platform
