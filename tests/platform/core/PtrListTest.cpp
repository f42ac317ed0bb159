// The pooled pointer list: both ends, walking both ways, and a pool that grows by whole
// blocks and is gone once the list is empty.

#include "platform/core/PtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int g_items[8];
void* Item(int i) { return &g_items[i]; }

std::vector<void*> Forward(const CPtrList& list) {
  std::vector<void*> seen;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) seen.push_back(list.GetNext(pos));
  return seen;
}

std::vector<void*> Backward(const CPtrList& list) {
  std::vector<void*> seen;
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) seen.push_back(list.GetPrev(pos));
  return seen;
}

TEST(PtrList, BothEndsAndBothWays) {
  CPtrList list;
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  list.AddTail(Item(1));
  list.AddHead(Item(0));
  list.AddTail(Item(2));
  EXPECT_EQ(Forward(list), (std::vector<void*>{Item(0), Item(1), Item(2)}));
  EXPECT_EQ(Backward(list), (std::vector<void*>{Item(2), Item(1), Item(0)}));
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), Item(1));
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.RemoveHead(), Item(0));
  EXPECT_EQ(list.RemoveTail(), Item(2));
  EXPECT_EQ(Forward(list), (std::vector<void*>{Item(1)}));
  EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
}

TEST(PtrList, PoolGrowsByWholeBlocksAndGoesWhenTheListEmpties) {
  CPtrList list(2);
  EXPECT_EQ(list.GetBlockCount(), 0);
  list.AddTail(Item(0));
  list.AddTail(Item(1));
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.AddHead(Item(2));
  EXPECT_EQ(list.GetBlockCount(), 2);
  // Four nodes in the pool, three in use: a freed node is used again before a fresh one,
  // so two more fit.
  list.RemoveHead();
  list.AddTail(Item(3));
  list.AddTail(Item(4));
  EXPECT_EQ(list.GetBlockCount(), 2);
  EXPECT_EQ(list.GetCount(), 4);
  while (!list.IsEmpty()) list.RemoveHead();
  EXPECT_EQ(list.GetBlockCount(), 0);
}

}  // namespace
