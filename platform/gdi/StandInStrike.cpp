/*
 * Gives a font strike a different line height while keeping its glyphs. LaidOutAsNamedFace returns
 * the strike it was given unless the named face has a known, different cell height and is absent
 * from the system; then it returns a wrapper kept in a map shared under a lock.
 */
#include "platform/gdi/StandInStrike.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gdi/NamedFaceUnits.h"

namespace platform {
namespace {

// Keeps a reference, so the wrapped strike must outlive it.
class CStandInStrike final : public FontStrike {
 public:
  CStandInStrike(const FontStrike& standIn, int cellHeight) : m_standIn(standIn), m_metrics(standIn.Metrics()) {
    m_metrics.height = cellHeight;
    // The descent is kept and the ascent gives way: a cell of 12 with descent 3 puts the baseline
    // at 9.
    m_metrics.ascent = std::max(0, cellHeight - m_metrics.descent);
    m_metrics.internalLeading = std::max(0, cellHeight - m_metrics.emHeight);
  }
  const FontMetrics& Metrics() const override { return m_metrics; }
  void GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const override {
    m_standIn.GetGlyphs(codePoints, count, out);
  }

 private:
  const FontStrike& m_standIn;
  FontMetrics m_metrics;
};

}  // namespace

const FontStrike* LaidOutAsNamedFace(const LOGFONT& logFont, const FontStrike* found) {
  if (found == nullptr || logFont.lfHeight >= 0) return found;
  // The name may fill the array with no terminator, hence the bounded length.
  const std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
  const std::optional<int> cell = NamedFaceCellHeight(face.c_str(), -logFont.lfHeight);
  if (!cell || found->Metrics().height == *cell || SystemHasFace(face.c_str())) return found;
  static std::mutex lock;
  // Never destroyed, like the strikes they lay out: a label may be drawn by any static.
  static auto* const made = new std::map<const FontStrike*, std::unique_ptr<CStandInStrike>>();
  std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<CStandInStrike>& strike = (*made)[found];
  if (strike == nullptr) strike = std::make_unique<CStandInStrike>(*found, *cell);
  return strike.get();
}

}  // namespace platform
