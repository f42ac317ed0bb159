#pragma once
// The class library's doubly linked list of untyped pointers. Nodes come from a pool that
// grows by blocks of a fixed number of nodes; the whole pool goes when the list empties.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

struct __POSITION;
using POSITION = __POSITION*;

class CPtrList {
 public:
  explicit CPtrList(int blockSize = 10);
  ~CPtrList();
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

  POSITION AddTail(void* element);
  POSITION AddHead(void* element);
  void* RemoveTail();  // the list must not be empty
  void* RemoveHead();  // the list must not be empty
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  void* GetNext(POSITION& pos) const;  // returns the element at pos and moves pos on
  void* GetPrev(POSITION& pos) const;
  void* GetAt(POSITION pos) const;
  POSITION FindIndex(int index) const;  // null when index is out of range

  // How many node blocks the pool holds now: observable so that tests can see the pool
  // grow by whole blocks and vanish when the list empties.
  int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }

 private:
  struct Node {
    Node* pNext;
    Node* pPrev;
    void* data;
  };

  Node* NewNode(Node* prev, Node* next);
  void FreeNode(Node* node);

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  Node* m_pFree = nullptr;
  int m_nCount = 0;
  int m_nBlockSize;
  std::vector<std::unique_ptr<Node[]>> m_blocks;
};
