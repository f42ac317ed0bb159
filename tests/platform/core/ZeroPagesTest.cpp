/*
 * Checks that CZeroPages gives memory that reads zero, reports the exact size asked for, and has
 * one owner at a time when moved.
 */
#include "platform/core/ZeroPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using platform::CZeroPages;

TEST(ZeroPages, ReadZeroAndKeepWhatIsWrittenAcrossPageEdges) {
  // Covers sizes below, at and just over 4096, and a large one: 696 * 1024 + 12 bytes fill 174
  // blocks of 4096 and end 12 bytes into the next.
  for (std::size_t bytes : {std::size_t{1}, std::size_t{4096}, std::size_t{4097}, std::size_t{696 * 1024 + 12}}) {
    CZeroPages pages(bytes);
    ASSERT_FALSE(pages.IsEmpty()) << bytes;
    EXPECT_EQ(pages.Size(), bytes);
    auto* p = static_cast<unsigned char*>(pages.Data());
    EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; })) << bytes;
    p[0] = 1;
    p[bytes - 1] = 2;
    EXPECT_EQ(p[bytes - 1], 2) << bytes;
    // With a single byte both writes hit p[0], so the later 2 stands.
    EXPECT_EQ(p[0], bytes == 1 ? 2 : 1) << bytes;
  }
}

TEST(ZeroPages, NothingAskedIsNothingHeld) {
  CZeroPages none(0);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_TRUE(CZeroPages().IsEmpty());
}

TEST(ZeroPages, MovingHandsThePagesOnOnce) {
  CZeroPages a(8192);
  static_cast<std::uint32_t*>(a.Data())[100] = 0xABCDEF;
  void* const data = a.Data();
  CZeroPages b(std::move(a));
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Size(), 0u);
  EXPECT_EQ(b.Data(), data);
  CZeroPages c(4096);
  c = std::move(b);  // c's own pages go back; b's are c's now
  EXPECT_TRUE(b.IsEmpty());
  ASSERT_EQ(c.Data(), data);
  EXPECT_EQ(c.Size(), 8192u);
  EXPECT_EQ(static_cast<std::uint32_t*>(c.Data())[100], 0xABCDEFu);
  // Moving onto itself must not release the pages first.
  c = std::move(c);
  EXPECT_EQ(c.Data(), data);
}

}  // namespace
