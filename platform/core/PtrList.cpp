#include "platform/core/PtrList.h"

namespace {
template <typename NodeT>
POSITION ToPosition(NodeT* node) {
  return reinterpret_cast<POSITION>(node);
}
}  // namespace

CPtrList::CPtrList(int blockSize) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}

CPtrList::~CPtrList() { RemoveAll(); }

CPtrList::Node* CPtrList::NewNode(Node* prev, Node* next) {
  if (m_pFree == nullptr) {
    // Thread the new block onto the free chain in one go.
    auto block = std::make_unique<Node[]>(static_cast<std::size_t>(m_nBlockSize));
    for (int i = m_nBlockSize - 1; i >= 0; --i) {
      block[static_cast<std::size_t>(i)].pNext = m_pFree;
      m_pFree = &block[static_cast<std::size_t>(i)];
    }
    m_blocks.push_back(std::move(block));
  }
  Node* node = m_pFree;
  m_pFree = m_pFree->pNext;
  node->pPrev = prev;
  node->pNext = next;
  node->data = nullptr;
  ++m_nCount;
  return node;
}

void CPtrList::FreeNode(Node* node) {
  node->pNext = m_pFree;
  m_pFree = node;
  if (--m_nCount == 0) RemoveAll();
}

POSITION CPtrList::AddTail(void* element) {
  Node* node = NewNode(m_pTail, nullptr);
  node->data = element;
  if (m_pTail != nullptr) {
    m_pTail->pNext = node;
  } else {
    m_pHead = node;
  }
  m_pTail = node;
  return ToPosition(node);
}

POSITION CPtrList::AddHead(void* element) {
  Node* node = NewNode(nullptr, m_pHead);
  node->data = element;
  if (m_pHead != nullptr) {
    m_pHead->pPrev = node;
  } else {
    m_pTail = node;
  }
  m_pHead = node;
  return ToPosition(node);
}

void* CPtrList::RemoveTail() {
  Node* old = m_pTail;
  if (old == nullptr) return nullptr;
  void* data = old->data;
  m_pTail = old->pPrev;
  if (m_pTail != nullptr) {
    m_pTail->pNext = nullptr;
  } else {
    m_pHead = nullptr;
  }
  FreeNode(old);
  return data;
}

void* CPtrList::RemoveHead() {
  Node* old = m_pHead;
  if (old == nullptr) return nullptr;
  void* data = old->data;
  m_pHead = old->pNext;
  if (m_pHead != nullptr) {
    m_pHead->pPrev = nullptr;
  } else {
    m_pTail = nullptr;
  }
  FreeNode(old);
  return data;
}

void CPtrList::RemoveAll() {
  m_nCount = 0;
  m_pHead = m_pTail = m_pFree = nullptr;
  m_blocks.clear();
}

POSITION CPtrList::GetHeadPosition() const { return ToPosition(m_pHead); }
POSITION CPtrList::GetTailPosition() const { return ToPosition(m_pTail); }

void* CPtrList::GetNext(POSITION& pos) const {
  Node* node = reinterpret_cast<Node*>(pos);
  pos = ToPosition(node->pNext);
  return node->data;
}

void* CPtrList::GetPrev(POSITION& pos) const {
  Node* node = reinterpret_cast<Node*>(pos);
  pos = ToPosition(node->pPrev);
  return node->data;
}

void* CPtrList::GetAt(POSITION pos) const { return reinterpret_cast<Node*>(pos)->data; }

POSITION CPtrList::FindIndex(int index) const {
  if (index < 0 || index >= m_nCount) return nullptr;
  Node* node = m_pHead;
  while (index-- > 0) node = node->pNext;
  return ToPosition(node);
}
