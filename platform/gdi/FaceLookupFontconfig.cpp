// Face names through fontconfig, asked with lang=ja so that Japanese names land on a
// Japanese face. The configuration is loaded by the first name the face cache cannot answer
// and kept for the process.

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>

#include "platform/core/Cp932.h"
#include "platform/gdi/FaceCache.h"
#include "platform/gdi/FaceLookup.h"

namespace platform {
namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The packaged proportional face for a proportional classic name ("ＭＳ Ｐゴシック",
// "ＭＳ Ｐ明朝", "MS PGothic"), or null for any other name.
const char* ProportionalFamilyFor(const std::string& familyUtf8) {
  const bool proportional = Contains(familyUtf8, "\xEF\xBC\xB0") /* Ｐ */ || familyUtf8.rfind("MS P", 0) == 0;
  if (!proportional) return nullptr;
  const bool serif = Contains(familyUtf8, "\xE6\x98\x8E\xE6\x9C\x9D") /* 明朝 */ || Contains(familyUtf8, "Mincho");
  return serif ? "IPAPMincho" : "IPAPGothic";
}

class CFontconfigLookup {
 public:
  static CFontconfigLookup& Instance() {
    // Never destroyed: a face may be looked up from any static's destructor.
    static CFontconfigLookup* lookup = new CFontconfigLookup();
    return *lookup;
  }

  bool LookUp(const std::string& nameCp932, bool bold, bool italic, FaceFile& out) {
    const CFaceCache::Key key(nameCp932, bold, italic);
    if (auto cached = m_cached.find(key); cached != m_cached.end()) {
      m_found[key] = cached->second;
      out = FaceFile{cached->second.path, cached->second.index};
      return true;
    }
    const std::string family = nameCp932.empty() ? std::string("sans-serif") : cp932::ToUtf8(nameCp932);
    if (!Match(family, bold, italic, out)) {
      if (!nameCp932.empty()) ReportMissing(family);
      return false;
    }
    m_found[key] = CachedFace{out.path, out.index};
    if (m_bKeep) CFaceCache::Store(Config(), m_found);
    return true;
  }

  void Keep() {
    if (m_bKeep) return;
    m_bKeep = true;
    m_cached = CFaceCache::Load();
  }

 private:
  CFontconfigLookup() = default;

  // Without any face the game still runs, only without text; say so once per name, since
  // nothing on the screen will.
  void ReportMissing(const std::string& familyUtf8) {
    if (!m_reported.insert(familyUtf8).second) return;
    std::fprintf(stderr, "%s: no font found for the face \"%s\"; its text is not drawn\n",
                 program_invocation_short_name, familyUtf8.c_str());
  }

  FcConfig* Config() {
    if (!m_bConfigTried) {
      m_bConfigTried = true;
      m_config = FcInitLoadConfigAndFonts();
    }
    return m_config;
  }

  bool Match(const std::string& family, bool bold, bool italic, FaceFile& out) {
    if (Config() == nullptr) return false;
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
    bool found = false;
    if (match != nullptr) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        out.path = reinterpret_cast<const char*>(file);
        out.index = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        found = true;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
  }

  FcConfig* m_config = nullptr;
  bool m_bConfigTried = false;
  bool m_bKeep = false;
  std::map<CFaceCache::Key, CachedFace> m_cached;
  std::map<CFaceCache::Key, CachedFace> m_found;
  std::set<std::string> m_reported;
};

}  // namespace

bool LookUpFace(const std::string& nameCp932, bool bold, bool italic, FaceFile& out) {
  return CFontconfigLookup::Instance().LookUp(nameCp932, bold, italic, out);
}

void KeepFaceLookups() { CFontconfigLookup::Instance().Keep(); }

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
