#include <windows.h>

#include "platform/core/ZeroPages.h"

namespace platform {

CZeroPages::CZeroPages(std::size_t bytes) {
  if (bytes == 0) return;
  // Committed pages read zero and take no room in the working set until they are touched.
  void* p = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (p == nullptr) return;
  m_pData = p;
  m_nBytes = bytes;
}

void CZeroPages::Free() {
  if (m_pData != nullptr) ::VirtualFree(m_pData, 0, MEM_RELEASE);
  m_pData = nullptr;
  m_nBytes = 0;
}

}  // namespace platform
