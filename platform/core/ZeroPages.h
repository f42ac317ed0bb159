#pragma once
// Memory straight from the kernel, in whole pages that read zero until they are written. A
// page nobody writes is never made resident, so a large buffer of which only a corner is
// drawn costs only that corner. One owner: moving hands the pages on, destruction returns
// them.

#include <cstddef>
#include <utility>

namespace platform {

class CZeroPages {
 public:
  CZeroPages() = default;
  // At least `bytes` bytes of zeros; empty when the system has no room (or for 0).
  explicit CZeroPages(std::size_t bytes);
  ~CZeroPages() { Free(); }
  CZeroPages(CZeroPages&& other) noexcept
      : m_pData(std::exchange(other.m_pData, nullptr)), m_nBytes(std::exchange(other.m_nBytes, 0)) {}
  CZeroPages& operator=(CZeroPages&& other) noexcept {
    if (this != &other) {
      Free();
      m_pData = std::exchange(other.m_pData, nullptr);
      m_nBytes = std::exchange(other.m_nBytes, 0);
    }
    return *this;
  }
  CZeroPages(const CZeroPages&) = delete;
  CZeroPages& operator=(const CZeroPages&) = delete;

  void* Data() const { return m_pData; }
  std::size_t Size() const { return m_nBytes; }  // what was asked for, not rounded to pages
  bool IsEmpty() const { return m_pData == nullptr; }

 private:
  void Free();  // the system's call, in ZeroPages.cpp or ZeroPagesWin32.cpp

  void* m_pData = nullptr;
  std::size_t m_nBytes = 0;
};

}  // namespace platform
