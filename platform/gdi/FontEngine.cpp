#include "platform/gdi/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/gdi/CachedStrike.h"
#include "platform/gdi/FaceLookup.h"

namespace platform {
namespace {

constexpr int kDefaultEmHeight = 12;
constexpr int kMaxEmHeight = 1024;

struct FaceLocation {
  std::string path;
  int index = 0;
  bool operator<(const FaceLocation& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
};

using StrikeKey = std::tuple<FaceLocation, int, bool, bool>;  // face, em height, bold, italic

class Strike final : public CCachedStrike {
 public:
  Strike(std::mutex& engineLock, const FontMetrics& metrics, FT_Size size, bool bold, bool italic)
      : CCachedStrike(engineLock, metrics), m_size(size), m_bold(bold), m_italic(italic) {}

 private:
  void Render(char32_t cp, Glyph& glyph) const override;

  FT_Size m_size;  // its face is m_size->face
  bool m_bold;
  bool m_italic;
};

// One per process; every FreeType call happens under its lock, since a face may not be used
// from two threads at once.
class Engine {
 public:
  static Engine& Instance() {
    // Never destroyed: strikes handed out must outlive every static that might draw.
    static Engine* engine = new Engine();
    return *engine;
  }

  const FontStrike* Find(const LOGFONT& lf) {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::size_t nameLength = strnlen(lf.lfFaceName, LF_FACESIZE);
    const std::string name(lf.lfFaceName, nameLength);
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    const FaceLocation* location = Resolve(name, bold, italic);
    if (location == nullptr) return nullptr;
    FT_Face face = OpenFace(*location);
    if (face == nullptr) return nullptr;
    return StrikeFor(*location, face, EmHeightFor(face, lf.lfHeight), bold, italic);
  }

  const FontStrike* FromFile(const std::string& path, int index, int em, bool bold, bool italic) {
    std::lock_guard<std::mutex> guard(m_lock);
    const FaceLocation location{path, index};
    FT_Face face = OpenFace(location);
    if (face == nullptr) return nullptr;
    return StrikeFor(location, face, std::clamp(em, 1, kMaxEmHeight), bold, italic);
  }

  void KeepLookups() {
    std::lock_guard<std::mutex> guard(m_lock);
    KeepFaceLookups();
  }

  int FaceCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_openedFaces;
  }

  std::string FileOf(const char* name) {
    std::lock_guard<std::mutex> guard(m_lock);
    const FaceLocation* location = Resolve(name != nullptr ? name : "", false, false);
    return location != nullptr ? location->path : std::string();
  }

 private:
  Engine() = default;

  const FaceLocation* Resolve(const std::string& nameCp932, bool bold, bool italic) {
    const auto key = std::make_tuple(nameCp932, bold, italic);
    auto it = m_resolved.find(key);
    if (it == m_resolved.end()) {
      FaceFile file;
      if (!LookUpFace(nameCp932, bold, italic, file)) file = FaceFile();
      it = m_resolved.emplace(key, FaceLocation{file.path, file.index}).first;
    }
    return it->second.path.empty() ? nullptr : &it->second;
  }

  FT_Face OpenFace(const FaceLocation& location) {
    auto it = m_faces.find(location);
    if (it != m_faces.end()) return it->second;
    if (!m_bLibraryTried) {
      m_bLibraryTried = true;
      if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    }
    FT_Face face = nullptr;
    if (m_library == nullptr || FT_New_Face(m_library, location.path.c_str(), location.index, &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
      if (face != nullptr) FT_Done_Face(face);
      face = nullptr;
    } else {
      FT_Select_Charmap(face, FT_ENCODING_UNICODE);
      ++m_openedFaces;
    }
    m_faces[location] = face;  // a failure is remembered too: the file is not tried per label
    return face;
  }

  // What a positive lfHeight is measured against: the Windows cell (ascent + descent) where
  // the face has one.
  static long CellHeightOf(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const long cell = os2 != nullptr ? static_cast<long>(os2->usWinAscent) + os2->usWinDescent
                                     : static_cast<long>(face->ascender) - face->descender;
    return cell > 0 ? cell : face->units_per_EM;
  }

  // Negative: the em height; positive: the cell height (ascent + descent); 0: the default.
  static int EmHeightFor(FT_Face face, LONG lfHeight) {
    if (lfHeight < 0) return static_cast<int>(std::min<long>(-static_cast<long>(lfHeight), kMaxEmHeight));
    if (lfHeight == 0) return kDefaultEmHeight;
    const long em = std::lround(static_cast<double>(std::min<long>(lfHeight, kMaxEmHeight)) * face->units_per_EM /
                                CellHeightOf(face));
    return static_cast<int>(std::clamp<long>(em, 1, kMaxEmHeight));
  }

  const FontStrike* StrikeFor(const FaceLocation& location, FT_Face face, int em, bool bold, bool italic) {
    const StrikeKey key(location, em, bold, italic);
    auto it = m_strikes.find(key);
    if (it != m_strikes.end()) return it->second.get();
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
    auto strike = std::make_unique<Strike>(m_lock, MetricsOf(face, em, bold), size, bold, italic);
    const FontStrike* result = strike.get();
    m_strikes.emplace(key, std::move(strike));
    return result;
  }

  // The classic text metrics of a TrueType face: ascent and descent from the OS/2 Windows
  // metrics scaled to the em height, so a face measures here as it would on the system the
  // game was made for. A face without them is measured at its current size (em).
  static FontMetrics MetricsOf(FT_Face face, int em, bool bold) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    FontMetrics m;
    m.emHeight = em;
    m.weight = bold ? FW_BOLD : FW_NORMAL;
    const double scale = static_cast<double>(em) / face->units_per_EM;
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
      m.ascent = static_cast<int>(std::lround(os2->usWinAscent * scale));
      m.descent = static_cast<int>(std::lround(os2->usWinDescent * scale));
      m.aveCharWidth = static_cast<int>(std::lround(os2->xAvgCharWidth * scale));
      if (hhea != nullptr) {
        const long gap =
            static_cast<long>(hhea->Line_Gap) - ((static_cast<long>(os2->usWinAscent) + os2->usWinDescent) -
                                                 (static_cast<long>(hhea->Ascender) - hhea->Descender));
        m.externalLeading = static_cast<int>(std::lround(std::max(0L, gap) * scale));
      }
    } else {
      m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
      m.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    }
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - em);
    m.maxCharWidth = static_cast<int>(std::lround(face->max_advance_width * scale));
    if (m.aveCharWidth <= 0) m.aveCharWidth = std::max(1, em / 2);
    return m;
  }

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  bool m_bLibraryTried = false;
  int m_openedFaces = 0;
  std::map<std::tuple<std::string, bool, bool>, FaceLocation> m_resolved;  // "" path: no face
  std::map<FaceLocation, FT_Face> m_faces;
  std::map<StrikeKey, std::unique_ptr<Strike>> m_strikes;
};

void Strike::Render(char32_t cp, Glyph& glyph) const {
  // Control characters take no room and leave no mark.
  if (cp < 0x20 || cp == 0x7F) return;
  FT_Face face = m_size->face;
  FT_Activate_Size(m_size);
  const FT_UInt index = FT_Get_Char_Index(face, cp);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (m_italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) FT_GlyphSlot_Oblique(slot);
  if (m_bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)) FT_GlyphSlot_Embolden(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
  glyph.width = static_cast<int>(bm.width);
  glyph.height = static_cast<int>(bm.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  const int pitch = bm.pitch;
  const unsigned char* first =
      pitch >= 0 ? bm.buffer : bm.buffer - static_cast<std::ptrdiff_t>(pitch) * (glyph.height - 1);
  for (int y = 0; y < glyph.height; ++y) {
    std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                first + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(glyph.width));
  }
}

}  // namespace

const FontStrike* FindStrike(const LOGFONT& logFont) { return Engine::Instance().Find(logFont); }

const FontStrike* StrikeFromFile(const std::string& path, int faceIndex, int emHeight, bool bold, bool italic) {
  return Engine::Instance().FromFile(path, faceIndex, emHeight, bold, italic);
}

void KeepFaceLookupsForNextStart() { Engine::Instance().KeepLookups(); }

int LoadedFaceCount() { return Engine::Instance().FaceCount(); }

std::string ResolveFaceFile(const char* faceNameCp932) { return Engine::Instance().FileOf(faceNameCp932); }

}  // namespace platform
