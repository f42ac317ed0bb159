#include "platform/gdi/CachedStrike.h"

namespace platform {

void CCachedStrike::GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const {
  std::lock_guard<std::mutex> guard(m_engineLock);
  for (std::size_t i = 0; i < count; ++i) {
    auto it = m_glyphs.find(codePoints[i]);
    if (it == m_glyphs.end()) {
      it = m_glyphs.emplace(codePoints[i], Glyph()).first;
      Render(codePoints[i], it->second);
    }
    out[i] = &it->second;
  }
}

}  // namespace platform
