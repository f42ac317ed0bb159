#pragma once
// Inside the drawing layer: what a drawing-object handle points at. Handles are
// reference-counted: the creator holds one reference, each device context that has the
// object selected holds another, so the pixels of a bitmap or the font of a label stay
// valid for as long as anything can draw with them.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/gdi/BitmapPixels.h"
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

// What a bitmap's pixels are, for the caches of the drawing layer: two bitmaps with the same
// content id hold the same pixels. Every bitmap starts with an id of its own and gets a new
// one whenever something draws on it; a bitmap decoded from a resource starts with the
// resource's id, so the piece pictures the game loads afresh for every paint are known again.
// A bitmap whose pixels were handed out for direct writing has no id (0): nobody can tell
// when it changes.
std::uint64_t NewContentId();
std::uint64_t ResourceContentId(const void* resourceBytes);

struct BitmapImpl final : GdiObjectImpl {
  BitmapImpl() : GdiObjectImpl(GdiKind::Bitmap) {}
  int width = 0;
  int height = 0;
  CBitmapPixels pixels;  // XRGB, top row first
  // A loaded resource's pixels instead, shared by every load of it until one is drawn on:
  // the game loads its coin pictures afresh for every paint and only ever reads them.
  std::shared_ptr<const CBitmapPixels> shared;
  // The pixels, for reading them.
  Surface RawSurface() const {
    const CBitmapPixels& p = shared ? *shared : pixels;
    return p.empty() ? Surface{} : Surface{p.data(), width, height, width};
  }
  // The same, for writing: a shared picture is copied first.
  Surface WritableSurface() {
    if (shared) {
      pixels = CBitmapPixels::CopyOf(shared->data(), shared->size());
      shared.reset();
    }
    return RawSurface();
  }
  std::uint64_t ContentId() const {
    return exposed.load(std::memory_order_relaxed) ? 0 : content.load(std::memory_order_relaxed);
  }
  void Changed() { content.store(NewContentId(), std::memory_order_relaxed); }
  // Whoever holds the pixels reads and writes them behind the drawing layer's back.
  void Expose() {
    exposed.store(true, std::memory_order_relaxed);
    WritableSurface();
  }

  std::atomic<std::uint64_t> content{NewContentId()};
  std::atomic<bool> exposed{false};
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
