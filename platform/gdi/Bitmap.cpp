/*
 * Turns picture bytes or a requested size into the layer's 32-bit bitmaps and hands them out as
 * handles. A resource goes from its id through FindResource to CreateBitmapFromBmp, which checks
 * header, palette and pixel extent before it allocates anything, then writes the rows top-down.
 * The CBitmap methods wrap the free functions and attach the resulting handle to the object.
 */
#include "platform/gdi/Bitmap.h"

#include <span>

#include "platform/core/Resources.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DibReader.h"
#include "platform/gdi/GdiObjectImpl.h"

namespace platform {

HBITMAP CreateBitmapFromBmp(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes == nullptr) return nullptr;
  std::size_t dibOffset = 0;
  std::size_t bitsOffset = 0;
  const bool fileHeader = size >= 14 && bytes[0] == 'B' && bytes[1] == 'M';
  if (fileHeader) {
    dibOffset = 14;
    // A file header states where the pixels start, and that offset counts from the start of the
    // file. A packed DIB has no such field, so its pixels are taken to follow the palette
    // directly.
    bitsOffset = dib::ReadU32(bytes + 10);
  }
  if (size < dibOffset) return nullptr;
  dib::InfoHeader header;
  if (!dib::ReadInfoHeader(bytes + dibOffset, size - dibOffset, header)) return nullptr;
  const std::uint16_t bitCount = header.bitCount;
  // Uncompressed only; BI_BITFIELDS is accepted for 32-bit pictures in the usual layout.
  if (header.compression != dib::kRgb && !(header.compression == dib::kBitfields && bitCount == 32)) return nullptr;
  if (!dib::IsSupportedDepth(bitCount)) return nullptr;
  // INT32_MIN has no positive counterpart, so negating it for a top-down picture would overflow.
  if (header.height == INT32_MIN) return nullptr;
  const bool topDown = header.height < 0;
  const std::int32_t width = header.width;
  const std::int32_t height = topDown ? -header.height : header.height;
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;

  // A 40-byte header with bit fields has the three masks between it and the pixels.
  const std::size_t masks = header.compression == dib::kBitfields && header.size == dib::kInfoHeaderSize ? 12 : 0;
  const std::size_t paletteOffset = dibOffset + header.size + masks;
  const std::size_t paletteEntries = dib::PaletteEntries(header);
  if (paletteOffset + paletteEntries * 4 > size) return nullptr;
  // Indexes beyond the palette read black.
  std::uint32_t palette[256] = {};
  for (std::size_t i = 0; i < paletteEntries; ++i) palette[i] = dib::PaletteColour(bytes + paletteOffset + i * 4);
  if (!fileHeader) bitsOffset = paletteOffset + paletteEntries * 4;
  const std::size_t rowBytes = dib::RowBytes(width, bitCount);
  // The offset is tested first so that size - bitsOffset cannot wrap. After this line the row loop
  // can read without further bounds checks.
  if (bitsOffset > size || rowBytes * static_cast<std::size_t>(height) > size - bitsOffset) return nullptr;

  BitmapImpl* bitmap = NewBitmap(width, height, 0);
  if (bitmap == nullptr) return nullptr;
  for (std::int32_t y = 0; y < height; ++y) {
    // Bottom-up files store the lowest row first: with a height of 3, output row 0 reads stored
    // row 2, and row 2 reads stored row 0.
    const unsigned char* row = bytes + bitsOffset + rowBytes * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    std::uint32_t* out = bitmap->pixels.data() + static_cast<std::size_t>(y) * width;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t sample = dib::Sample(row, x, bitCount);
      // At 8 bits or fewer a sample is an index of at most 255, which fits the 256-entry palette.
      // Deeper samples are colours already and only lose their top byte.
      out[x] = bitCount <= 8 ? palette[sample] : sample & 0xFFFFFF;
    }
  }
  return HandleOf(bitmap);
}

Surface GetBitmapSurface(HBITMAP hBitmap) {
  BitmapImpl* bitmap = ImplAs<BitmapImpl>(hBitmap, GdiKind::Bitmap);
  if (bitmap == nullptr) return Surface{};
  return bitmap->AsSurface();
}

}  // namespace platform

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // Every surface is 32-bit XRGB, so any context is compatible with any bitmap.
  return platform::HandleOf(platform::NewBitmap(width, height, 0));
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  const std::span<const std::byte> bytes = platform::FindResource(ResourceType::Bitmap, ResourceIdFrom(name));
  return bytes.empty() ? nullptr : platform::CreateBitmapFromBmp(bytes.data(), bytes.size());
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
  return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->GetSafeHdc() : nullptr, width, height));
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }

BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
  return Attach(::LoadBitmapA(AfxFindResourceHandle(resourceName, ResourceType::Bitmap), resourceName));
}

int CBitmap::GetBitmap(BITMAP* info) const { return ::GetObjectA(m_hObject, static_cast<int>(sizeof(BITMAP)), info); }
