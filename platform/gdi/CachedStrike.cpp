/*
 * Serves glyphs by code point, calling the subclass's Render for absent ones and adding their runs
 * on first use. The lock is held for the whole batch, as it guards the map too.
 */
#include "platform/gdi/CachedStrike.h"

namespace platform {
namespace {

// Coverage 0 0 9 0 5 0 gives one run, first 2 and length 3; a blank row gives none.
void PrepareRuns(Glyph& glyph) {
  glyph.runs.clear();
  for (int y = 0; y < glyph.height; ++y) {
    const std::uint8_t* row = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
    int first = 0, last = glyph.width;
    while (first < last && row[first] == 0) ++first;
    while (last > first && row[last - 1] == 0) --last;
    if (first < last) glyph.runs.push_back(Glyph::Run{y, first, last - first});
  }
  glyph.runsReady = true;
}

}  // namespace

void CCachedStrike::GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const {
  std::lock_guard<std::mutex> guard(m_engineLock);
  for (std::size_t i = 0; i < count; ++i) {
    auto it = m_glyphs.find(codePoints[i]);
    if (it == m_glyphs.end()) {
      it = m_glyphs.emplace(codePoints[i], Glyph()).first;
      Render(codePoints[i], it->second);
    }
    if (!it->second.runsReady) PrepareRuns(it->second);
    out[i] = &it->second;
  }
}

}  // namespace platform
