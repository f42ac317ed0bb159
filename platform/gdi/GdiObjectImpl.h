#pragma once
// Inside the drawing layer: what a drawing-object handle points at. Handles are
// reference-counted: the creator holds one reference, each device context that has the
// object selected holds another, so the pixels of a bitmap or the font of a label stay
// valid for as long as anything can draw with them.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace platform {

class FontStrike;

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct GdiObjectImpl {
  explicit GdiObjectImpl(GdiKind k) : kind(k) {}
  virtual ~GdiObjectImpl() = default;
  GdiObjectImpl(const GdiObjectImpl&) = delete;
  GdiObjectImpl& operator=(const GdiObjectImpl&) = delete;

  void AddRef() { refs.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (stock) return;
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  const GdiKind kind;
  std::atomic<int> refs{1};
  bool stock = false;  // stock objects are never freed
};

struct PenImpl final : GdiObjectImpl {
  PenImpl() : GdiObjectImpl(GdiKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

struct BrushImpl final : GdiObjectImpl {
  BrushImpl() : GdiObjectImpl(GdiKind::Brush) {}
  bool hollow = false;
  COLORREF colour = 0;
};

struct FontImpl final : GdiObjectImpl {
  FontImpl() : GdiObjectImpl(GdiKind::Font) {}
  LOGFONT logFont{};
  const FontStrike* strike = nullptr;  // null when no face could be loaded: text draws nothing
};

struct BitmapImpl final : GdiObjectImpl {
  BitmapImpl() : GdiObjectImpl(GdiKind::Bitmap) {}
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // XRGB, top row first
  Surface AsSurface() { return pixels.empty() ? Surface{} : Surface{pixels.data(), width, height, width}; }
};

inline GdiObjectImpl* ImplOf(HGDIOBJ h) { return reinterpret_cast<GdiObjectImpl*>(h); }
inline HGDIOBJ HandleOf(GdiObjectImpl* impl) { return reinterpret_cast<HGDIOBJ>(impl); }

template <class T>
T* ImplAs(HGDIOBJ h, GdiKind kind) {
  GdiObjectImpl* impl = ImplOf(h);
  return (impl != nullptr && impl->kind == kind) ? static_cast<T*>(impl) : nullptr;
}

// Largest side of a bitmap the layer creates or loads; far beyond any screen, small enough
// that width * height * 4 never overflows.
constexpr int kMaxBitmapSide = 16384;

// A new bitmap of the given size filled with `fill`, or null for a size out of range.
BitmapImpl* NewBitmap(int width, int height, std::uint32_t fill);

// The font every device context starts with, and SYSTEM_FONT / DEFAULT_GUI_FONT.
FontImpl* DefaultFont();

}  // namespace platform
