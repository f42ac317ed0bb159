/*
 * Decodes icon files into pictures, then draws them or hands their pixels out as ARGB.
 * CreateIconFromIco walks the file's directory, decodes each entry as PNG or DIB and keeps those
 * that succeed; it returns no icon without a picture, and the code that dereferences Nearest's
 * result depends on that. LoadIconA caches icons by resource id under a lock, and its handles are
 * shared for the life of the process. An icon made directly by CreateIconFromIco belongs to its
 * caller and ends with DestroyOwnedIcon.
 */
#include "platform/gdi/Icon.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/gdi/DC.h"
#include "platform/gdi/DibReader.h"
#include "platform/gdi/PngReader.h"

namespace platform {
namespace {

// Both arrays hold width * height entries, top row first. The mask decides transparency only while
// hasAlpha is false; otherwise the top byte of colour does.
struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colour;  // XRGB, or ARGB when hasAlpha
  std::vector<std::uint8_t> mask;     // 1 where the AND mask is set (transparent)
  bool hasAlpha = false;
};

struct IconImpl {
  std::vector<IconPicture> pictures;
};

// One image of an icon: a DIB of twice the height, colour rows then the AND mask rows.
bool DecodePicture(const unsigned char* data, std::size_t size, IconPicture& out) {
  dib::InfoHeader header;
  if (!dib::ReadInfoHeader(data, size, header)) return false;
  const std::int32_t width = header.width;
  const std::int32_t doubleHeight = header.height;
  const std::uint16_t bits = header.bitCount;
  // The stored height counts colour and mask rows together, so a 32 x 32 picture says 64. Negative
  // heights, which mean top-down rows in a DIB, are refused here as well.
  if (header.compression != dib::kRgb || width < 1 || width > 256 || doubleHeight < 2 || doubleHeight > 512)
    return false;
  if (!dib::IsSupportedDepth(bits)) return false;
  const int height = doubleHeight / 2;
  const std::size_t entries = dib::PaletteEntries(header);
  const std::size_t paletteAt = header.size;
  const std::size_t colourAt = paletteAt + entries * 4;
  const std::size_t colourRow = dib::RowBytes(width, bits);
  const std::size_t maskRow = dib::RowBytes(width, 1);
  const std::size_t maskAt = colourAt + colourRow * height;
  // The mask comes last, so this one check covers the palette and colour rows too. For 32 x 32 at
  // 4 bits with a 40-byte header and 16 palette entries, colours start at 104, the mask at 616,
  // and 744 bytes are needed.
  if (maskAt + maskRow * height > size) return false;
  out.width = width;
  out.height = height;
  out.hasAlpha = bits == 32;
  out.colour.assign(static_cast<std::size_t>(width) * height, 0);
  out.mask.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    // DIB rows are stored bottom-up: with a height of 32, y = 0 reads stored row 31.
    const unsigned char* row = data + colourAt + colourRow * (height - 1 - y);
    const unsigned char* mrow = data + maskAt + maskRow * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t px = dib::Sample(row, x, bits);
      // An index beyond the palette takes its first entry.
      if (bits <= 8) px = dib::PaletteColour(data + paletteAt + (px < entries ? px : 0) * 4);
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      out.colour[at] = px;
      out.mask[at] = static_cast<std::uint8_t>(dib::Sample(mrow, x, 1));
    }
  }
  if (out.hasAlpha) {
    // An all-transparent alpha channel means the picture relies on its mask alone.
    bool anyAlpha = false;
    for (std::uint32_t px : out.colour) anyAlpha |= (px >> 24) != 0;
    if (!anyAlpha) {
      out.hasAlpha = false;
      for (std::uint32_t& px : out.colour) px &= 0xFFFFFF;
    }
  }
  return true;
}

// A PNG image, as the large sizes come: its own alpha throughout, and clear where that is 0.
bool DecodePngPicture(const unsigned char* data, std::size_t size, IconPicture& out) {
  PngPixels png;
  if (!ReadPng(data, size, png)) return false;
  out.width = png.width;
  out.height = png.height;
  out.hasAlpha = true;
  out.mask.resize(png.argb.size());
  // The mask must be derived before the next statement moves the pixels out of png.
  for (std::size_t i = 0; i < png.argb.size(); ++i) out.mask[i] = (png.argb[i] >> 24) == 0 ? 1 : 0;
  out.colour = std::move(png.argb);
  return true;
}

IconImpl* ImplOf(HICON h) { return reinterpret_cast<IconImpl*>(h); }

// Compares widths only and returns null only for an icon without pictures. For size 32, widths 16
// and 48 are equally far and 48 wins; of two pictures with the same width the earlier one stays.
const IconPicture* Nearest(const IconImpl* icon, int size) {
  const IconPicture* best = nullptr;
  for (const IconPicture& p : icon->pictures) {
    if (best == nullptr) {
      best = &p;
      continue;
    }
    const int d = std::abs(p.width - size), bd = std::abs(best->width - size);
    // Equal distance: the larger one scales down better.
    if (d < bd || (d == bd && p.width > best->width)) best = &p;
  }
  return best;
}

}  // namespace

HICON CreateIconFromIco(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes == nullptr || size < 6 || dib::ReadU16(bytes) != 0 || dib::ReadU16(bytes + 2) != 1) return nullptr;
  const std::size_t count = dib::ReadU16(bytes + 4);
  // The directory follows the 6-byte header with 16 bytes per entry, so three entries need 54
  // bytes.
  if (count == 0 || 6 + count * 16 > size) return nullptr;
  auto icon = std::make_unique<IconImpl>();
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* entry = bytes + 6 + i * 16;
    const std::uint32_t length = dib::ReadU32(entry + 8);
    const std::uint32_t offset = dib::ReadU32(entry + 12);
    // Comparing with size - offset avoids adding two 32-bit values, whose sum could wrap round and
    // pass. A bad entry is skipped without giving up the rest.
    if (offset > size || length > size - offset) continue;
    IconPicture picture;
    // The format is told from the data itself, and the dimensions come from the decoded image, not
    // from the directory entry.
    const bool decoded = IsPng(bytes + offset, length) ? DecodePngPicture(bytes + offset, length, picture)
                                                       : DecodePicture(bytes + offset, length, picture);
    if (decoded) icon->pictures.push_back(std::move(picture));
  }
  if (icon->pictures.empty()) return nullptr;
  return reinterpret_cast<HICON>(icon.release());
}

// Not for handles from LoadIconA: its cache would go on returning the freed address. Null is
// harmless.
void DestroyOwnedIcon(HICON hIcon) { delete ImplOf(hIcon); }

namespace {

IconImage ImageOf(const IconPicture& p) {
  IconImage image;
  image.width = p.width;
  image.height = p.height;
  image.argb.resize(p.colour.size());
  for (std::size_t i = 0; i < p.colour.size(); ++i) {
    // Without alpha, masked pixels become fully clear and the others opaque: 0x123456 turns into
    // 0xFF123456. A masked pixel with a colour, which DrawIconOn would XOR onto the destination,
    // is therefore clear here.
    image.argb[i] = p.hasAlpha ? p.colour[i] : (p.mask[i] ? 0u : (0xFF000000u | (p.colour[i] & 0xFFFFFF)));
  }
  return image;
}

}  // namespace

IconImage GetIconImage(HICON hIcon, int size) {
  const IconImpl* icon = ImplOf(hIcon);
  if (icon == nullptr) return IconImage{};
  // The picture is returned at its own size, unscaled, so callers must read width and height from
  // the image.
  return ImageOf(*Nearest(icon, size));
}

std::vector<IconImage> GetIconImages(HICON hIcon) {
  std::vector<IconImage> images;
  const IconImpl* icon = ImplOf(hIcon);
  if (icon == nullptr) return images;
  for (const IconPicture& p : icon->pictures) images.push_back(ImageOf(p));
  return images;
}

// Classic icon drawing: the destination ANDed with the mask, then XORed with the colour;
// pictures with an alpha channel blend instead.
BOOL DrawIconOn(CDC* dc, int x, int y, HICON hIcon) {
  const IconImpl* icon = ImplOf(hIcon);
  if (dc == nullptr || icon == nullptr) return FALSE;
  // kIconSize only selects the picture; it is drawn pixel for pixel at its own size.
  const IconPicture* p = Nearest(icon, kIconSize);
  for (int j = 0; j < p->height; ++j) {
    for (int i = 0; i < p->width; ++i) {
      const std::size_t at = static_cast<std::size_t>(j) * p->width + i;
      const COLORREF before = dc->GetPixel(x + i, y + j);
      // With no destination value to combine with, the pixel is skipped and drawing goes on.
      if (before == CLR_INVALID) continue;
      const std::uint32_t dst = ToPixel(before);
      std::uint32_t out;
      if (p->hasAlpha) {
        const unsigned a = p->colour[at] >> 24;
        auto mix = [&](int shift) {
          // Adding 127 rounds to the nearest value: 50 over 0 at alpha 100 gives 5127 / 255 = 20,
          // where plain division would give 19. Alpha 0 leaves the destination exactly as it was,
          // and 255 gives the source.
          return ((((p->colour[at] >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
        };
        out = mix(16) | mix(8) | mix(0);
      } else {
        // A clear mask bit replaces the destination with the colour. A set bit keeps it where the
        // colour is 0 and inverts it where the colour is white: 0x123456 becomes 0xEDCBA9.
        out = ((p->mask[at] ? dst : 0u) ^ p->colour[at]) & 0xFFFFFF;
      }
      dc->SetPixel(x + i, y + j, FromPixel(out));
    }
  }
  return TRUE;
}

}  // namespace platform

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  static std::mutex lock;
  static std::map<UINT, HICON>* loaded = new std::map<UINT, HICON>();
  const UINT id = ResourceIdFrom(name);
  // Held through decoding as well, so two threads asking for the same id cannot both decode it and
  // overwrite each other's entry.
  std::lock_guard<std::mutex> guard(lock);
  auto it = loaded->find(id);
  if (it != loaded->end()) return it->second;
  const auto bytes = platform::FindResource(ResourceType::GroupIcon, id);
  HICON icon = bytes.empty() ? nullptr : platform::CreateIconFromIco(bytes.data(), bytes.size());
  // Shared icons live for the process; a missing one is looked up again next time, since
  // a test may register it later.
  if (icon != nullptr) (*loaded)[id] = icon;
  return icon;
}

// Frees nothing, because the handles LoadIconA gives out are shared and stay in its cache.
BOOL DestroyIcon(HICON) { return TRUE; }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return platform::DrawIconOn(this, x, y, hIcon); }

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) { return platform::DrawIconOn(CDC::FromHandle(hdc), x, y, hIcon); }
