#pragma once
// A list of heap elements that the list owns, each operation atomic with respect to other
// threads. Owners call DeleteAll in their own destructor; the list itself never deletes
// elements on destruction.

#include <atomic>
#include <new>

#include "platform/core/CriticalSection.h"
#include "platform/core/PtrList.h"

template <typename T>
class CLockedList {
 public:
  CLockedList() : m_list(10) {}
  virtual ~CLockedList() = default;
  CLockedList(const CLockedList&) = delete;
  CLockedList& operator=(const CLockedList&) = delete;

  // The element is left uninitialised for plain types; the caller fills it afterwards.
  T* AddNew() {
    CSingleLock lock(&m_cs, TRUE);
    T* element = new T;
    try {
      m_list.AddTail(element);
      m_nCount.store(m_list.GetCount(), std::memory_order_release);
    } catch (...) {
      delete element;
      throw;
    }
    return element;
  }

  // Appends an element made elsewhere (a derived object, say); the list owns it from here,
  // and deletes it even when the append itself fails.
  T* Adopt(T* element) {
    CSingleLock lock(&m_cs, TRUE);
    try {
      m_list.AddTail(element);
      m_nCount.store(m_list.GetCount(), std::memory_order_release);
    } catch (...) {
      delete element;
      throw;
    }
    return element;
  }

  T* GetAt(int index) {
    CSingleLock lock(&m_cs, TRUE);
    POSITION pos = m_list.FindIndex(index);
    return pos != nullptr ? static_cast<T*>(m_list.GetAt(pos)) : nullptr;
  }

  // Read without the lock, as callers iterate by position and test each GetAt anyway. A
  // mirror of the list's count, atomic, so the unlocked read is no data race.
  int GetCount() const { return m_nCount.load(std::memory_order_acquire); }

  // Last to first, each element deleted after it has left the list.
  void DeleteAll() {
    CSingleLock lock(&m_cs, TRUE);
    while (m_list.GetCount() > 0) {
      T* element = static_cast<T*>(m_list.RemoveTail());
      m_nCount.store(m_list.GetCount(), std::memory_order_release);
      delete element;
    }
  }

 private:
  CCriticalSection m_cs;
  CPtrList m_list;
  std::atomic<int> m_nCount{0};
};
