#pragma once
// The part of CProfileLock that keeps other processes out, one per system: a lock on the
// folder on Linux, a named system mutex per folder on Windows, in a browser page the page's
// lock on the file's stored copy, shared by its other tabs. What a thread of this
// process may take again, and how often it has, is CProfileLock's own (ProfileLock.cpp).
// Plain C++ types only, like WidePath.h.

#include <chrono>
#include <memory>
#include <string>

namespace profile {

class CFolderLock {
 public:
  // The folder a write to fileName lands in, not yet held; Key() is empty when there is
  // none to hold.
  explicit CFolderLock(const char* fileName);
  ~CFolderLock();
  CFolderLock(CFolderLock&& other) noexcept;
  CFolderLock& operator=(CFolderLock&& other) noexcept;
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

  // Names the folder the same way whichever path led to it.
  const std::string& Key() const { return m_strKey; }
  // Holds the folder until this object goes, waiting up to patience for another process
  // that holds it; false when it could not be had.
  bool Take(std::chrono::milliseconds patience);
  bool IsHeld() const;

 private:
  struct CPlace;                    // what the system needs to find and hold the folder
  std::unique_ptr<CPlace> m_place;  // null when there is no folder
  std::string m_strKey;
};

}  // namespace profile
