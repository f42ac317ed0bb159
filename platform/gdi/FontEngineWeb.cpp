// The drawing layer's faces in a browser page: the page brings its faces as files (the
// loader puts them under /fonts before main starts), and a fixed table maps a face name to
// one of them the way the Linux desktop's font configuration does for the game's names. The
// glyphs come from the same FreeType, with the same settings, as on Linux, so a screen
// draws the same pixels.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/core/Cp932.h"
#include "platform/gdi/CachedStrike.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FontEngine.h"

namespace platform {
namespace {

constexpr int kDefaultEmHeight = 12;
constexpr int kMaxEmHeight = 1024;

// The page's two faces: the fixed-width Gothic every Japanese name lands on, and its
// proportional sibling for the proportional names. The desktop has no Mincho either, and
// sends those names to the Gothic too.
constexpr char kGothicFile[] = "/fonts/gothic.ttf";
constexpr char kProportionalGothicFile[] = "/fonts/pgothic.ttf";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

const char* FaceFileFor(const std::string& familyUtf8) {
  const bool proportional = Contains(familyUtf8, "\xEF\xBC\xB0") /* Ｐ */ || familyUtf8.rfind("MS P", 0) == 0;
  return proportional ? kProportionalGothicFile : kGothicFile;
}

struct FaceFacts {
  int unitsPerEm = 0;
  int cellHeight = 0;
  int winAscent = 0;
  int winDescent = 0;
  int avgCharWidth = 0;
  bool hasHorizontalHeader = false;
  int lineGap = 0;
  int ascender = 0;
  int descender = 0;
  int maxAdvanceWidth = 0;
  bool HasWinMetrics() const { return winAscent + winDescent > 0; }
};

struct Face {
  FT_Face face = nullptr;
  FaceFacts facts;
};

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
    const std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    const Face* face = OpenFace(FileOf(name), name);
    if (face == nullptr) return nullptr;
    return StrikeFor(*face, EmHeightFor(face->facts, lf.lfHeight), lf.lfWeight >= 600, lf.lfItalic != 0);
  }

  const FontStrike* FromFile(const std::string& path, int em, bool bold, bool italic) {
    std::lock_guard<std::mutex> guard(m_lock);
    const Face* face = OpenFace(path, path);
    if (face == nullptr) return nullptr;
    return StrikeFor(*face, std::clamp(em, 1, kMaxEmHeight), bold, italic);
  }

  bool LibraryStarted() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_library != nullptr;
  }

  int FaceCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nOpenedFaces;
  }

  static std::string FileOf(const std::string& nameCp932) {
    return FaceFileFor(nameCp932.empty() ? std::string() : cp932::ToUtf8(nameCp932));
  }

 private:
  Engine() {
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
  }

  // A failure is remembered too: the file is not tried again per label.
  const Face* OpenFace(const std::string& path, const std::string& askedFor) {
    auto it = m_faces.find(path);
    if (it != m_faces.end()) return it->second.face != nullptr ? &it->second : nullptr;
    Face& entry = m_faces[path];
    FT_Face face = nullptr;
    if (m_library == nullptr || FT_New_Face(m_library, path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
      if (face != nullptr) FT_Done_Face(face);
      ReportMissing(askedFor);
      return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    ++m_nOpenedFaces;
    entry.face = face;
    entry.facts = FactsFrom(face);
    return &entry;
  }

  // Without a face the game still runs, only without text; say so once, since nothing on
  // the page will.
  void ReportMissing(const std::string& name) {
    if (!m_reported.insert(name).second) return;
    std::fprintf(stderr, "ringleaper: no font found for the face \"%s\"; its text is not drawn\n",
                 cp932::ToUtf8(name).c_str());
  }

  static FaceFacts FactsFrom(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    long cell = os2 != nullptr ? static_cast<long>(os2->usWinAscent) + os2->usWinDescent
                               : static_cast<long>(face->ascender) - face->descender;
    if (cell <= 0) cell = face->units_per_EM;
    FaceFacts facts;
    facts.unitsPerEm = face->units_per_EM;
    facts.cellHeight = static_cast<int>(cell);
    if (os2 != nullptr) {
      facts.winAscent = os2->usWinAscent;
      facts.winDescent = os2->usWinDescent;
      facts.avgCharWidth = os2->xAvgCharWidth;
    }
    if (hhea != nullptr) {
      facts.hasHorizontalHeader = true;
      facts.lineGap = hhea->Line_Gap;
      facts.ascender = hhea->Ascender;
      facts.descender = hhea->Descender;
    }
    facts.maxAdvanceWidth = face->max_advance_width;
    return facts;
  }

  // Negative: the em height; positive: the cell height (ascent + descent); 0: the default.
  static int EmHeightFor(const FaceFacts& facts, LONG lfHeight) {
    if (lfHeight < 0) return static_cast<int>(std::min<long>(-static_cast<long>(lfHeight), kMaxEmHeight));
    if (lfHeight == 0) return kDefaultEmHeight;
    const long em =
        std::lround(static_cast<double>(std::min<long>(lfHeight, kMaxEmHeight)) * facts.unitsPerEm / facts.cellHeight);
    return static_cast<int>(std::clamp<long>(em, 1, kMaxEmHeight));
  }

  const FontStrike* StrikeFor(const Face& face, int em, bool bold, bool italic) {
    const auto key = std::make_tuple(face.face, em, bold, italic);
    auto it = m_strikes.find(key);
    if (it != m_strikes.end()) return it->second.get();
    FT_Size size = nullptr;
    if (FT_New_Size(face.face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(em)) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
    auto strike = std::make_unique<Strike>(m_lock, MetricsOf(face.facts, face.face, em, bold), size, bold, italic);
    const FontStrike* result = strike.get();
    m_strikes.emplace(key, std::move(strike));
    return result;
  }

  // The classic text metrics of a TrueType face: ascent and descent from the OS/2 Windows
  // metrics scaled to the em height, as on the desktop builds.
  static FontMetrics MetricsOf(const FaceFacts& f, FT_Face face, int em, bool bold) {
    FontMetrics m;
    m.emHeight = em;
    m.weight = bold ? FW_BOLD : FW_NORMAL;
    const double scale = static_cast<double>(em) / f.unitsPerEm;
    if (f.HasWinMetrics()) {
      m.ascent = static_cast<int>(std::lround(f.winAscent * scale));
      m.descent = static_cast<int>(std::lround(f.winDescent * scale));
      m.aveCharWidth = static_cast<int>(std::lround(f.avgCharWidth * scale));
      if (f.hasHorizontalHeader) {
        const long gap = static_cast<long>(f.lineGap) - ((static_cast<long>(f.winAscent) + f.winDescent) -
                                                         (static_cast<long>(f.ascender) - f.descender));
        m.externalLeading = static_cast<int>(std::lround(std::max(0L, gap) * scale));
      }
    } else {
      m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
      m.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    }
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - em);
    m.maxCharWidth = static_cast<int>(std::lround(f.maxAdvanceWidth * scale));
    if (m.aveCharWidth <= 0) m.aveCharWidth = std::max(1, em / 2);
    return m;
  }

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  int m_nOpenedFaces = 0;
  std::map<std::string, Face> m_faces;
  std::set<std::string> m_reported;
  std::map<std::tuple<FT_Face, int, bool, bool>, std::unique_ptr<Strike>> m_strikes;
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

const FontStrike* StrikeFromFile(const std::string& path, int /*faceIndex*/, int emHeight, bool bold, bool italic) {
  return Engine::Instance().FromFile(path, emHeight, bold, italic);
}

// The faces are files in memory already and the page makes its canvas in no time: nothing
// to overlap, so the first label measures the dialog font itself.
CFontWarmUp::CFontWarmUp() = default;

CFontWarmUp::~CFontWarmUp() = default;

// The page has no font configuration to load.
bool FontConfigurationLoaded() { return false; }

bool FreeTypeStarted() { return Engine::Instance().LibraryStarted(); }

int LoadedFaceCount() { return Engine::Instance().FaceCount(); }

std::string ResolveFaceFile(const char* faceNameCp932) {
  return Engine::FileOf(faceNameCp932 != nullptr ? faceNameCp932 : "");
}

}  // namespace platform
