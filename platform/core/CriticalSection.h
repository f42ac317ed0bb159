#pragma once
// A re-entrant critical section and the scoped lock that takes it. The owner of the lock may
// take it again and must release it as often as it took it.

#include <mutex>

#include "platform/core/Types.h"

class CSyncObject {
 public:
  virtual ~CSyncObject() = default;
  virtual BOOL Lock() = 0;
  virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  BOOL Lock() override {
    m_mutex.lock();
    return TRUE;
  }
  BOOL Unlock() override {
    m_mutex.unlock();
    return TRUE;
  }

 private:
  std::recursive_mutex m_mutex;
};

// Locks at construction when asked to and releases on every way out of the scope.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_pObject(object) {
    if (initialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock() {
    if (m_pObject == nullptr || m_bAcquired) return FALSE;
    m_bAcquired = m_pObject->Lock();
    return m_bAcquired;
  }
  BOOL Unlock() {
    if (m_pObject == nullptr || !m_bAcquired) return FALSE;
    m_bAcquired = FALSE;
    return m_pObject->Unlock();
  }

 private:
  CSyncObject* m_pObject;
  BOOL m_bAcquired = FALSE;
};
