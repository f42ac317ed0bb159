// What a large bitmap costs in memory: only the pages something drew on.

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"

namespace {

// Pages of [begin, begin + bytes) the kernel holds in memory.
int ResidentPages(const void* begin, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(begin) / page * page;
  const auto last = (reinterpret_cast<std::uintptr_t>(begin) + bytes + page - 1) / page * page;
  std::vector<unsigned char> resident((last - first) / page);
  if (::mincore(reinterpret_cast<void*>(first), last - first, resident.data()) != 0) return -1;
  int n = 0;
  for (unsigned char r : resident) n += r & 1;
  return n;
}

TEST(BitmapResidency, OnlyTheRowsDrawnOnTakeMemory) {
  // The Stop-button buffer: from the window's corner to the button, drawn in the button only.
  constexpr int kWidth = 437, kHeight = 398, kButtonTop = 360, kButtonRows = 36;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
  CBitmap* old = dc.SelectObject(&bitmap);
  const platform::Surface s = platform::GetBitmapSurface(bitmap);
  const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * sizeof(std::uint32_t);
  EXPECT_EQ(ResidentPages(s.pixels, bytes), 0);

  dc.FillSolidRect(300, kButtonTop, 100, kButtonRows, RGB(64, 64, 64));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));  // reading an untouched page costs nothing either
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t rowsBytes = static_cast<std::size_t>(kButtonRows) * kWidth * sizeof(std::uint32_t);
  const int resident = ResidentPages(s.pixels, bytes);
  EXPECT_GE(resident, static_cast<int>(rowsBytes / page) - 1);
  EXPECT_LE(resident, static_cast<int>(rowsBytes / page) + 2);
  dc.SelectObject(old);
}

}  // namespace
