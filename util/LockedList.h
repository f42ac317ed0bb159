#pragma once
// A list of heap elements that the list owns, each operation atomic with respect to other
// threads. Owners call DeleteAll in their own destructor; the list itself never deletes
// elements on destruction.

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

  // Read without the lock, as callers iterate by position and test each GetAt anyway.
  int GetCount() const { return m_list.GetCount(); }

  // Last to first, each element deleted after it has left the list.
  void DeleteAll() {
    CSingleLock lock(&m_cs, TRUE);
    while (m_list.GetCount() > 0) {
      delete static_cast<T*>(m_list.RemoveTail());
    }
  }

 private:
  CCriticalSection m_cs;
  CPtrList m_list;
};
