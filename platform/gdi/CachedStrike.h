#pragma once
// The part of a strike that is the same whichever rasteriser draws its glyphs: each code
// point is rendered once, under the engine's lock, and kept for the life of the process,
// so the pointers GetGlyphs hands out never dangle. A strike may start with glyphs rendered
// by an earlier run; only the code points it lacks reach the rasteriser.

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/gdi/FontEngine.h"

namespace platform {

class CCachedStrike : public FontStrike {
 public:
  const FontMetrics& Metrics() const override { return m_metrics; }
  void GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const final;
  // Every glyph the strike holds so far, to be kept; the engine's lock must be held.
  const std::unordered_map<char32_t, Glyph>& GlyphsSoFar() const { return m_glyphs; }

 protected:
  // engineLock guards every rasteriser call and outlives the strike.
  CCachedStrike(std::mutex& engineLock, const FontMetrics& metrics, std::unordered_map<char32_t, Glyph> glyphs = {})
      : m_engineLock(engineLock), m_metrics(metrics), m_glyphs(std::move(glyphs)) {}

 private:
  // Fills a glyph that starts empty; what it leaves empty draws nothing. The lock is held.
  virtual void Render(char32_t cp, Glyph& glyph) const = 0;

  std::mutex& m_engineLock;
  FontMetrics m_metrics;
  mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace platform
