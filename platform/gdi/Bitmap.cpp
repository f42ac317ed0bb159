#include "platform/gdi/Bitmap.h"

#include <cstring>

#include "platform/core/Resources.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjectImpl.h"

namespace platform {
namespace {

std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

HBITMAP CreateBitmapFromBmp(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes == nullptr) return nullptr;
  std::size_t dibOffset = 0;
  std::size_t bitsOffset = 0;
  const bool fileHeader = size >= 14 && bytes[0] == 'B' && bytes[1] == 'M';
  if (fileHeader) {
    dibOffset = 14;
    bitsOffset = ReadU32(bytes + 10);
  }
  if (size < dibOffset + 40) return nullptr;
  const unsigned char* info = bytes + dibOffset;
  const std::uint32_t headerSize = ReadU32(info);
  if (headerSize < 40 || headerSize > size - dibOffset) return nullptr;
  const auto width = static_cast<std::int32_t>(ReadU32(info + 4));
  const auto rawHeight = static_cast<std::int32_t>(ReadU32(info + 8));
  const std::uint16_t bitCount = ReadU16(info + 14);
  const std::uint32_t compression = ReadU32(info + 16);
  std::uint32_t colorsUsed = ReadU32(info + 32);
  // Uncompressed only; BI_BITFIELDS is accepted for 32-bit pictures in the usual layout.
  if (compression != 0 && !(compression == 3 && bitCount == 32)) return nullptr;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return nullptr;
  if (rawHeight == INT32_MIN) return nullptr;
  const bool topDown = rawHeight < 0;
  const std::int32_t height = topDown ? -rawHeight : rawHeight;
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;

  const std::size_t paletteOffset = dibOffset + headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
  std::size_t paletteEntries = 0;
  if (bitCount <= 8) {
    const std::uint32_t maxEntries = 1u << bitCount;
    paletteEntries = (colorsUsed == 0 || colorsUsed > maxEntries) ? maxEntries : colorsUsed;
  }
  if (paletteOffset + paletteEntries * 4 > size) return nullptr;
  std::uint32_t palette[256] = {};
  for (std::size_t i = 0; i < paletteEntries; ++i) {
    const unsigned char* q = bytes + paletteOffset + i * 4;
    palette[i] = (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
  }
  if (!fileHeader) bitsOffset = paletteOffset + paletteEntries * 4;
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
  if (bitsOffset > size || rowBytes * static_cast<std::size_t>(height) > size - bitsOffset) return nullptr;

  BitmapImpl* bitmap = NewBitmap(width, height, 0);
  if (bitmap == nullptr) return nullptr;
  for (std::int32_t y = 0; y < height; ++y) {
    const unsigned char* row = bytes + bitsOffset + rowBytes * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    std::uint32_t* out = bitmap->pixels.data() + static_cast<std::size_t>(y) * width;
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t px = 0;
      switch (bitCount) {
        case 1:
          px = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          px = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
          break;
        case 8:
          px = palette[row[x]];
          break;
        case 24:
          px = (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16) | (static_cast<std::uint32_t>(row[x * 3 + 1]) << 8) |
               row[x * 3];
          break;
        default:
          px = ReadU32(row + static_cast<std::size_t>(x) * 4) & 0xFFFFFF;
          break;
      }
      out[x] = px;
    }
  }
  return HandleOf(bitmap);
}

Surface GetBitmapSurface(HBITMAP hBitmap) {
  BitmapImpl* bitmap = ImplAs<BitmapImpl>(hBitmap, GdiKind::Bitmap);
  if (bitmap == nullptr) return Surface{};
  bitmap->Expose();
  return bitmap->AsSurface();
}

}  // namespace platform

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // Every surface is 32-bit XRGB, so any context is compatible with any bitmap.
  return platform::HandleOf(platform::NewBitmap(width, height, 0));
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  const std::span<const std::byte> bytes = platform::FindResource(ResourceType::Bitmap, ResourceIdFrom(name));
  if (bytes.empty()) return nullptr;
  HBITMAP bitmap = platform::CreateBitmapFromBmp(bytes.data(), bytes.size());
  // Resources are compiled in and never change: every load of one holds the same pixels.
  if (auto* impl = platform::ImplAs<platform::BitmapImpl>(bitmap, platform::GdiKind::Bitmap)) {
    impl->content.store(platform::ResourceContentId(bytes.data()), std::memory_order_relaxed);
  }
  return bitmap;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
  return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->GetSafeHdc() : nullptr, width, height));
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }

BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
  return Attach(::LoadBitmapA(AfxFindResourceHandle(resourceName, ResourceType::Bitmap), resourceName));
}

int CBitmap::GetBitmap(BITMAP* info) const {
  return ::GetObjectA(m_hObject, static_cast<int>(sizeof(BITMAP)), info);
}
