#pragma once
// The part of a strike that is the same whichever rasteriser draws its glyphs: each code
// point is rendered once, under the engine's lock, and kept for the life of the process,
// so the pointers GetGlyphs hands out never dangle.

#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/FontEngine.h"

namespace platform {

class CCachedStrike : public FontStrike {
 public:
  const FontMetrics& Metrics() const override { return m_metrics; }
  void GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const final;

 protected:
  // engineLock guards every rasteriser call and outlives the strike.
  CCachedStrike(std::mutex& engineLock, const FontMetrics& metrics) : m_engineLock(engineLock), m_metrics(metrics) {}

 private:
  // Fills a glyph that starts empty; what it leaves empty draws nothing. The lock is held.
  virtual void Render(char32_t cp, Glyph& glyph) const = 0;

  std::mutex& m_engineLock;
  FontMetrics m_metrics;
  mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace platform
