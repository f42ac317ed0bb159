#pragma once
// Icons from the module's group-icon resources (the bytes of a .ico file registered with
// platform::RegisterResource(ResourceType::GroupIcon, id, ...)), their images bitmaps or,
// as the large sizes are, PNG files. Icons loaded by LoadIconA are shared and live for the
// process, as classic shared icons do; DestroyIcon on them is harmless. The icon sizes of
// the system (SM_CXICON 32, SM_CXSMICON 16) are the window layer's GetSystemMetrics; the
// drawing layer only needs the big size, kIconSize.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/Types.h"

// Null when there is no such resource or it does not decode.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON hIcon);

namespace platform {

constexpr int kIconSize = 32;

// One image of an icon, straight (not premultiplied) 0xAARRGGBB, row after row: alpha 0
// where the AND mask is set, 255 elsewhere (or the image's own alpha for 32-bit images).
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The image whose size is nearest to `size` (an exact match first, then the larger one);
// empty for a null icon.
IconImage GetIconImage(HICON hIcon, int size);
// Every image of the icon, in the order of the file; empty for a null icon.
std::vector<IconImage> GetIconImages(HICON hIcon);

// Decodes the bytes of a .ico file; null when they are not one. The icon belongs to the
// caller (DestroyOwnedIcon); LoadIconA uses this and keeps its results.
HICON CreateIconFromIco(const void* data, std::size_t size);
void DestroyOwnedIcon(HICON hIcon);

}  // namespace platform
