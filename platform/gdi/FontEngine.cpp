#include "platform/gdi/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Cp932.h"
#include "platform/gdi/CachedStrike.h"
#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FaceCache.h"
#include "platform/gdi/FaceStream.h"
#include "platform/gdi/GlyphStore.h"
#include "platform/gdi/GlyphStoreFile.h"

namespace platform {
namespace {

constexpr int kDefaultEmHeight = 12;
constexpr int kMaxEmHeight = 1024;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The packaged proportional face for a proportional classic name ("ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝", "MS PGothic"), or null for any other name.
const char* ProportionalFamilyFor(const std::string& familyUtf8) {
  const bool proportional = Contains(familyUtf8, "\xEF\xBC\xB0") /* Ｐ */ || familyUtf8.rfind("MS P", 0) == 0;
  if (!proportional) return nullptr;
  const bool serif = Contains(familyUtf8, "\xE6\x98\x8E\xE6\x9C\x9D") /* 明朝 */ || Contains(familyUtf8, "Mincho");
  return serif ? "IPAPMincho" : "IPAPGothic";
}

struct FaceLocation {
  std::string path;
  int index = 0;
  bool operator<(const FaceLocation& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
};

using StrikeKey = std::tuple<FaceLocation, int, bool, bool>;  // face, em height, bold, italic

class Engine;

class Strike final : public CCachedStrike {
 public:
  // `size` is null for a strike from the glyph store: its face is opened only for the first
  // glyph the store lacks.
  Strike(Engine& engine, std::mutex& engineLock, const FaceLocation& location, int em, bool bold, bool italic,
         const FontMetrics& metrics, FT_Size size, std::unordered_map<char32_t, Glyph> glyphs)
      : CCachedStrike(engineLock, metrics, std::move(glyphs)),
        m_engine(engine),
        m_location(location),
        m_em(em),
        m_bold(bold),
        m_italic(italic),
        m_size(size),
        m_bSizeTried(size != nullptr) {}

 private:
  void Render(char32_t cp, Glyph& glyph) const override;

  Engine& m_engine;
  FaceLocation m_location;
  int m_em;
  bool m_bold;
  bool m_italic;
  mutable FT_Size m_size;  // its face is m_size->face
  mutable bool m_bSizeTried;
};

// One per process; every FreeType and fontconfig call happens under its lock, since
// neither a face nor a fontconfig configuration may be used from two threads at once.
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
    const FaceFacts* facts = FactsOf(*location);
    if (facts == nullptr) return nullptr;
    return StrikeFor(*location, *facts, EmHeightFor(*facts, lf.lfHeight), bold, italic);
  }

  const FontStrike* FromFile(const std::string& path, int index, int em, bool bold, bool italic) {
    std::lock_guard<std::mutex> guard(m_lock);
    const FaceLocation location{path, index};
    const FaceFacts* facts = FactsOf(location);
    if (facts == nullptr) return nullptr;
    return StrikeFor(location, *facts, std::clamp(em, 1, kMaxEmHeight), bold, italic);
  }

  bool ConfigLoaded() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_config != nullptr;
  }

  bool LibraryStarted() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bLibraryTried;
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

  // Writes what this run has rendered for the next start, when there is anything new: from
  // the end of the message loop, or the process's exit, where no paint can be waiting.
  // `wait` says whether to wait for a strike busy on another thread or to give up.
  void Keep(bool wait) {
    std::vector<std::uint8_t> bytes;
    {
      std::unique_lock<std::mutex> guard(m_lock, std::defer_lock);
      if (wait) {
        guard.lock();
      } else if (!guard.try_lock()) {
        return;
      }
      FileStamp program;
      if (!m_bChanged || m_bDoubt || m_storePath.empty() || m_libraryFile.empty() || !StampOfProgram(program) ||
          program != m_program) {
        return;
      }
      bytes = Encode();
      m_bChanged = false;
    }
    // Never a file this engine would refuse to read (a face out of the format's ranges).
    GlyphStoreContents check;
    if (DecodeGlyphStore(bytes.data(), bytes.size(), check)) WriteGlyphStore(m_storePath, bytes);
  }

  // For a strike from the store that meets its first missing glyph; the lock is held.
  FT_Size OpenSize(const FaceLocation& location, int em) {
    FT_Face face = OpenFace(location);
    if (face == nullptr) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
    return size;
  }

  // A glyph was rendered (the lock is held), or (doubt) one could not be rendered as the
  // store promised: its strikes are then not kept from this run.
  void NoteRendered() { m_bChanged = true; }
  void NoteDoubt() { m_bDoubt = true; }

 private:
  Engine() {
    for (auto& [key, face] : CFaceCache::Load()) m_cached[key] = FaceLocation{face.path, face.index};
    m_environment = LoaderEnvironment();
    if (StampOfProgram(m_program)) m_storePath = GlyphStorePath();
    // Glyphs are taken from the store only while the face names come from the face cache: a
    // start that has to ask fontconfig again has a font configuration that changed.
    if (!m_cached.empty() && !m_storePath.empty()) LoadStore();
    std::atexit([] { Instance().Keep(false); });
  }

  void LoadStore() {
    GlyphStoreContents contents;
    if (!ReadGlyphStore(m_storePath, contents) || !GlyphStoreHolds(contents)) return;
    m_libraryFile = contents.library;
    m_libraryStamp = contents.libraryStamp;
    std::vector<FaceLocation> locations;
    for (const StoredFace& face : contents.faces) {
      locations.push_back(FaceLocation{face.path, face.index});
      m_known[locations.back()] = KnownFace{face.facts, face.stamp, true};
    }
    for (StoredStrike& strike : contents.strikes) {
      m_stored.emplace(StrikeKey(locations[strike.face], strike.emHeight, strike.bold, strike.italic),
                       std::move(strike));
    }
  }

  std::vector<std::uint8_t> Encode() const {
    CGlyphStoreWriter writer(m_program, m_libraryFile, m_libraryStamp, m_environment);
    std::map<FaceLocation, std::size_t> numbers;
    for (const auto& [location, known] : m_known) {
      if (!known.bStamped) continue;
      numbers[location] = writer.AddFace(StoredFace{location.path, location.index, known.stamp, known.facts});
    }
    auto add = [&](const StrikeKey& key, const FontMetrics& metrics,
                   const std::unordered_map<char32_t, Glyph>& glyphs) {
      const auto number = numbers.find(std::get<0>(key));
      if (number == numbers.end()) return;
      writer.AddStrike(number->second, std::get<1>(key), std::get<2>(key), std::get<3>(key), metrics, glyphs);
    };
    for (const auto& [key, strike] : m_strikes) add(key, strike->Metrics(), strike->GlyphsSoFar());
    for (const auto& [key, stored] : m_stored) add(key, stored.metrics, stored.glyphs);
    return writer.Finish();
  }

  // FreeType starts with the first face that has to be opened: a start that finds every
  // glyph in the store never calls it. The library file it runs from is what the glyphs of
  // this run are kept against.
  void StartLibrary() {
    if (m_bLibraryTried) return;
    m_bLibraryTried = true;
    if (FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      return;
    }
    const std::string file = LoadedFreeTypeFile();
    FileStamp stamp;
    // Not knowing which library renders, or one other than the store's glyphs came from.
    if (file.empty() || !StampOf(file, stamp) || (!m_libraryFile.empty() && stamp != m_libraryStamp)) {
      m_bDoubt = true;
      return;
    }
    m_libraryFile = file;
    m_libraryStamp = stamp;
  }

  // A face is kept against the state of its file when it was opened, if the file held still
  // meanwhile.
  void Remember(const FaceLocation& location, FT_Face face, const FileStamp* before) {
    if (m_known.count(location) != 0) return;  // from the store, whose stamp has just held
    FileStamp after;
    const bool still = before != nullptr && StampOf(location.path, after) && after == *before;
    m_known[location] = KnownFace{FactsFrom(face), still ? *before : FileStamp(), still};
    m_bChanged = true;
  }

  // The font configuration is loaded only for a name the face cache cannot answer.
  FcConfig* Config() {
    if (!m_bConfigTried) {
      m_bConfigTried = true;
      m_config = FcInitLoadConfigAndFonts();
    }
    return m_config;
  }

  // Face names are code page 932, as the game writes them; fontconfig wants UTF-8.
  const FaceLocation* Resolve(const std::string& nameCp932, bool bold, bool italic) {
    const auto key = std::make_tuple(nameCp932, bold, italic);
    auto it = m_resolved.find(key);
    if (it != m_resolved.end()) return it->second.path.empty() ? nullptr : &it->second;
    if (auto cached = m_cached.find(key); cached != m_cached.end()) {
      // A face file gone since the cache was written: none of it can be trusted.
      if (::access(cached->second.path.c_str(), R_OK) == 0) return &(m_resolved[key] = cached->second);
      m_cached.clear();
    }
    const std::string family = nameCp932.empty() ? std::string("sans-serif") : cp932::ToUtf8(nameCp932);
    FaceLocation location = Match(family, bold, italic);
    if (location.path.empty() && !nameCp932.empty()) ReportMissing(family);
    auto& stored = m_resolved[key] = location;
    if (!stored.path.empty()) StoreCache();
    return stored.path.empty() ? nullptr : &stored;
  }

  void StoreCache() {
    std::map<CFaceCache::Key, CachedFace> faces;
    for (const auto& [key, location] : m_resolved) {
      if (!location.path.empty()) faces[key] = CachedFace{location.path, location.index};
    }
    CFaceCache::Store(Config(), faces);
  }

  FaceLocation Match(const std::string& family, bool bold, bool italic) {
    FaceLocation location;
    if (Config() == nullptr) return location;
    FcPattern* pattern = FcPatternCreate();
    // The classic Japanese faces come in pairs, fixed-width and proportional ("Ｐ" in the
    // name); the desktop's aliases send both to one fixed-width face, so a proportional name
    // asks for the proportional face of its kind first and falls back to the alias.
    if (const char* proportional = ProportionalFamilyFor(family)) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(proportional));
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    if (match != nullptr) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        location.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return location;
  }

  // Without any face the game still runs, only without text; say so once per name, since
  // nothing on the screen will.
  void ReportMissing(const std::string& familyUtf8) {
    if (!m_reported.insert(familyUtf8).second) return;
    std::fprintf(stderr, "%s: no font found for the face \"%s\"; its text is not drawn\n",
                 program_invocation_short_name, familyUtf8.c_str());
  }

  FT_Face OpenFace(const FaceLocation& location) {
    auto it = m_faces.find(location);
    if (it != m_faces.end()) return it->second;
    StartLibrary();
    FileStamp before;
    const bool stamped = StampOf(location.path, before);
    FT_Face face = nullptr;
    if (m_library == nullptr || OpenFaceFile(m_library, location.path.c_str(), location.index, &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
      if (face != nullptr) FT_Done_Face(face);
      face = nullptr;
    } else {
      FT_Select_Charmap(face, FT_ENCODING_UNICODE);
      ++m_openedFaces;
      Remember(location, face, stamped ? &before : nullptr);
    }
    m_faces[location] = face;  // a failure is remembered too: the file is not tried per label
    return face;
  }

  // A face known from the store, or opened now; null when the file is not a usable font.
  const FaceFacts* FactsOf(const FaceLocation& location) {
    auto known = m_known.find(location);
    if (known == m_known.end()) {
      if (OpenFace(location) == nullptr) return nullptr;
      known = m_known.find(location);
    }
    return known != m_known.end() ? &known->second.facts : nullptr;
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

  const FontStrike* StrikeFor(const FaceLocation& location, const FaceFacts& facts, int em, bool bold, bool italic) {
    const StrikeKey key(location, em, bold, italic);
    auto it = m_strikes.find(key);
    if (it != m_strikes.end()) return it->second.get();
    std::unique_ptr<Strike> strike;
    if (auto stored = m_stored.find(key); stored != m_stored.end()) {
      strike = std::make_unique<Strike>(*this, m_lock, location, em, bold, italic, stored->second.metrics, nullptr,
                                        std::move(stored->second.glyphs));
      m_stored.erase(stored);
    } else if (m_faces.count(location) == 0 && facts.HasWinMetrics()) {
      // A face known from the store at a size it has not kept: measured from the face's
      // facts, opened only for its first glyph.
      strike = std::make_unique<Strike>(*this, m_lock, location, em, bold, italic, MetricsOf(facts, nullptr, em, bold),
                                        nullptr, std::unordered_map<char32_t, Glyph>());
    } else {
      FT_Size size = OpenSize(location, em);
      if (size == nullptr) return nullptr;
      strike =
          std::make_unique<Strike>(*this, m_lock, location, em, bold, italic, MetricsOf(facts, size->face, em, bold),
                                   size, std::unordered_map<char32_t, Glyph>());
      m_bChanged = true;
    }
    const FontStrike* result = strike.get();
    m_strikes.emplace(key, std::move(strike));
    return result;
  }

  // The classic text metrics of a TrueType face: ascent and descent from the OS/2 Windows
  // metrics scaled to the em height, so a face measures here as it would on the system the
  // game was made for. `face` (its size set to em) is read only for a face without them.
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

  // A face file that is a usable font, and the state of the file it was known by.
  struct KnownFace {
    FaceFacts facts;
    FileStamp stamp;
    bool bStamped = false;
  };

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  bool m_bLibraryTried = false;
  FcConfig* m_config = nullptr;
  bool m_bConfigTried = false;
  std::map<std::tuple<std::string, bool, bool>, FaceLocation> m_cached;
  int m_openedFaces = 0;
  std::map<std::tuple<std::string, bool, bool>, FaceLocation> m_resolved;
  std::set<std::string> m_reported;
  std::map<FaceLocation, FT_Face> m_faces;
  std::map<FaceLocation, KnownFace> m_known;
  std::map<StrikeKey, std::unique_ptr<Strike>> m_strikes;
  std::map<StrikeKey, StoredStrike> m_stored;  // from the store, not asked for yet
  // The glyph store: where it lives ("" for nowhere), the program, library and environment
  // this run's glyphs are kept against, and whether there is anything new to keep.
  std::string m_storePath;
  FileStamp m_program;
  std::string m_environment;
  std::string m_libraryFile;
  FileStamp m_libraryStamp;
  bool m_bChanged = false;
  bool m_bDoubt = false;
};

void Strike::Render(char32_t cp, Glyph& glyph) const {
  m_engine.NoteRendered();
  // Control characters take no room and leave no mark.
  if (cp < 0x20 || cp == 0x7F) return;
  if (!m_bSizeTried) {
    m_bSizeTried = true;
    m_size = m_engine.OpenSize(m_location, m_em);
    // The store promised this face; without it this glyph is not what FreeType would give.
    if (m_size == nullptr) m_engine.NoteDoubt();
  }
  if (m_size == nullptr) return;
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

CFontWarmUp::CFontWarmUp() {
  try {
    m_thread = std::thread([] {
      // The dialog font is measured before any window can be made: its face, strike and the
      // letters of the measurement are ready by the time the window system is.
      DialogBaseUnits(kDialogFontFace, kDialogFontPoints);
      // An empty name is the default face for lang=ja, the file the fixed-width faces land on.
      Engine::Instance().FileOf("");
      LOGFONT lf{};
      lf.lfHeight = -kDefaultEmHeight;
      FindStrike(lf);
    });
  } catch (const std::system_error&) {
    // No thread: the first label loads the fonts itself, only later.
  }
}

CFontWarmUp::~CFontWarmUp() {
  if (m_thread.joinable()) m_thread.join();
  // The object lives as long as the program's message loop: the loop is over, no paint can
  // wait now, and the glyphs this run rendered are kept for the next start.
  Engine::Instance().Keep(true);
}

bool FontConfigurationLoaded() { return Engine::Instance().ConfigLoaded(); }

bool FreeTypeStarted() { return Engine::Instance().LibraryStarted(); }

int LoadedFaceCount() { return Engine::Instance().FaceCount(); }

std::string ResolveFaceFile(const char* faceNameCp932) { return Engine::Instance().FileOf(faceNameCp932); }

}  // namespace platform

// fontconfig (2.14) keeps a one-time allocation of its default substitutions behind a
// pointer the leak checker cannot follow; it never grows, so sanitizer builds of anything
// that draws text are told to ignore it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RINGLEAPER_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RINGLEAPER_LSAN 1
#endif
#ifdef RINGLEAPER_LSAN
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
