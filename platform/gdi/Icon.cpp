#include "platform/gdi/Icon.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/gdi/DC.h"

namespace platform {
namespace {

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

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// One image of an icon: a DIB of twice the height, colour rows then the AND mask rows.
bool DecodePicture(const unsigned char* data, std::size_t size, IconPicture& out) {
  if (size < 40) return false;
  const std::uint32_t headerSize = U32(data);
  if (headerSize < 40 || headerSize > size) return false;
  const auto width = static_cast<std::int32_t>(U32(data + 4));
  const auto doubleHeight = static_cast<std::int32_t>(U32(data + 8));
  const std::uint16_t bits = U16(data + 14);
  const std::uint32_t compression = U32(data + 16);
  std::uint32_t used = U32(data + 32);
  if (compression != 0 || width < 1 || width > 256 || doubleHeight < 2 || doubleHeight > 512) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int height = doubleHeight / 2;
  const std::size_t entries = bits <= 8 ? ((used == 0 || used > (1u << bits)) ? (1u << bits) : used) : 0;
  const std::size_t paletteAt = headerSize;
  const std::size_t colourAt = paletteAt + entries * 4;
  const std::size_t colourRow = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t maskAt = colourAt + colourRow * height;
  if (maskAt + maskRow * height > size) return false;
  out.width = width;
  out.height = height;
  out.hasAlpha = bits == 32;
  out.colour.assign(static_cast<std::size_t>(width) * height, 0);
  out.mask.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + colourAt + colourRow * (height - 1 - y);
    const unsigned char* mrow = data + maskAt + maskRow * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t px = 0;
      std::size_t index = 0;
      switch (bits) {
        case 1: index = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
        case 4: index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
        case 8: index = row[x]; break;
        case 24:
          px = (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16) | (static_cast<std::uint32_t>(row[x * 3 + 1]) << 8) | row[x * 3];
          break;
        default: px = U32(row + static_cast<std::size_t>(x) * 4); break;
      }
      if (bits <= 8) {
        const unsigned char* q = data + paletteAt + (index < entries ? index : 0) * 4;
        px = (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
      }
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      out.colour[at] = px;
      out.mask[at] = (mrow[x >> 3] >> (7 - (x & 7))) & 1;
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

IconImpl* ImplOf(HICON h) { return reinterpret_cast<IconImpl*>(h); }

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
  if (bytes == nullptr || size < 6 || U16(bytes) != 0 || U16(bytes + 2) != 1) return nullptr;
  const std::size_t count = U16(bytes + 4);
  if (count == 0 || 6 + count * 16 > size) return nullptr;
  auto icon = std::make_unique<IconImpl>();
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* entry = bytes + 6 + i * 16;
    const std::uint32_t length = U32(entry + 8);
    const std::uint32_t offset = U32(entry + 12);
    if (offset > size || length > size - offset) continue;
    IconPicture picture;
    if (DecodePicture(bytes + offset, length, picture)) icon->pictures.push_back(std::move(picture));
  }
  if (icon->pictures.empty()) return nullptr;
  return reinterpret_cast<HICON>(icon.release());
}

void DestroyOwnedIcon(HICON hIcon) { delete ImplOf(hIcon); }

namespace {

IconImage ImageOf(const IconPicture& p) {
  IconImage image;
  image.width = p.width;
  image.height = p.height;
  image.argb.resize(p.colour.size());
  for (std::size_t i = 0; i < p.colour.size(); ++i) {
    image.argb[i] = p.hasAlpha ? p.colour[i] : (p.mask[i] ? 0u : (0xFF000000u | (p.colour[i] & 0xFFFFFF)));
  }
  return image;
}

}  // namespace

IconImage GetIconImage(HICON hIcon, int size) {
  const IconImpl* icon = ImplOf(hIcon);
  if (icon == nullptr) return IconImage{};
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
  const IconPicture* p = Nearest(icon, kIconSize);
  for (int j = 0; j < p->height; ++j) {
    for (int i = 0; i < p->width; ++i) {
      const std::size_t at = static_cast<std::size_t>(j) * p->width + i;
      const COLORREF before = dc->GetPixel(x + i, y + j);
      if (before == CLR_INVALID) continue;
      const std::uint32_t dst = ToPixel(before);
      std::uint32_t out;
      if (p->hasAlpha) {
        const unsigned a = p->colour[at] >> 24;
        auto mix = [&](int shift) {
          return ((((p->colour[at] >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
        };
        out = mix(16) | mix(8) | mix(0);
      } else {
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

BOOL DestroyIcon(HICON) { return TRUE; }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return platform::DrawIconOn(this, x, y, hIcon); }

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) { return platform::DrawIconOn(CDC::FromHandle(hdc), x, y, hIcon); }
