#include "util/LockedList.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Records the order in which elements die, and through which destructor.
std::vector<int>* g_deaths = nullptr;

struct CTracked {
  virtual ~CTracked() = default;
  int id = 0;
};

struct CTrackedDerived : CTracked {
  ~CTrackedDerived() override {
    if (g_deaths != nullptr) g_deaths->push_back(id);
  }
};

class LockedListTest : public ::testing::Test {
 protected:
  void SetUp() override { g_deaths = &m_deaths; }
  void TearDown() override { g_deaths = nullptr; }
  std::vector<int> m_deaths;
};

TEST(LockedList, EmptyListAnswersNullAtEveryIndex) {
  CLockedList<RECT> list;
  EXPECT_EQ(list.GetCount(), 0);
  for (int index : {-1, 0, 1}) EXPECT_EQ(list.GetAt(index), nullptr) << index;
}

TEST(LockedList, ElementsComeBackInTheOrderAdded) {
  CLockedList<int> list;
  int* a = list.AddNew();
  int* b = list.AddNew();
  int* c = list.AddNew();
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(0), a);
  EXPECT_EQ(list.GetAt(1), b);
  EXPECT_EQ(list.GetAt(2), c);
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  list.DeleteAll();
}

TEST_F(LockedListTest, DeleteAllGoesLastToFirstThroughTheMostDerivedDestructor) {
  CLockedList<CTracked> list;
  for (int id = 1; id <= 12; ++id) list.Adopt(new CTrackedDerived)->id = id;  // past one node block
  list.DeleteAll();
  EXPECT_EQ(m_deaths, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetAt(0), nullptr);

  list.DeleteAll();
  EXPECT_EQ(m_deaths.size(), 12u) << "a second DeleteAll deletes nothing";

  // Usable again after emptying.
  list.Adopt(new CTrackedDerived)->id = 99;
  EXPECT_EQ(list.GetCount(), 1);
  list.DeleteAll();
  EXPECT_EQ(m_deaths.back(), 99);
}

// Adders and position readers on different threads. Elements are filled outside the lock
// by their adder, so the reader only collects pointers: each must be an element of the
// list, and the count must end right.
TEST(LockedList, ConcurrentAddsAndReadsStayConsistent) {
  CLockedList<int> list;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t) {
    writers.emplace_back([&list] {
      for (int i = 0; i < kPerThread; ++i) *list.AddNew() = i;
    });
  }
  std::vector<int*> seen;
  std::thread reader([&list, &seen] {
    for (int i = 0; i < 2000; ++i) {
      const int count = list.GetCount();
      if (int* element = list.GetAt(count > 0 ? count - 1 : 0)) seen.push_back(element);
    }
  });
  for (auto& w : writers) w.join();
  reader.join();
  ASSERT_EQ(list.GetCount(), 3 * kPerThread);
  std::set<int*> elements;
  for (int i = 0; i < list.GetCount(); ++i) elements.insert(list.GetAt(i));
  EXPECT_EQ(elements.size(), static_cast<std::size_t>(3 * kPerThread));
  for (int* p : seen) EXPECT_EQ(elements.count(p), 1u);
  list.DeleteAll();
}

}  // namespace
