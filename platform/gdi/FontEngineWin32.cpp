#include "platform/gdi/FontEngine.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/core/Cp932.h"
#include "platform/core/WidePath.h"
#include "platform/gdi/CachedStrike.h"
#include "platform/gdi/SystemFontWin32.h"

// On Windows the glyphs come from the system's own rasteriser, so the real faces are used
// where the system has them and its substitution where it has not; the layout above
// (DcText, dialog units) is the same as on Linux.

namespace platform {
namespace {

constexpr int kDefaultEmHeight = 12;
constexpr int kMaxEmHeight = 1024;
// The game's faces are Japanese; a logical font that leaves the character set to the
// system asks for Japanese, as fontconfig is asked with lang=ja on Linux.
constexpr int kShiftJisCharset = 128;

class Strike final : public CCachedStrike {
 public:
  Strike(std::mutex& engineLock, std::unique_ptr<win32::CSystemFont> font, int em)
      : CCachedStrike(engineLock, MetricsOf(*font, em)), m_font(std::move(font)) {}
  const win32::CSystemFont& Font() const { return *m_font; }

 private:
  static FontMetrics MetricsOf(const win32::CSystemFont& font, int em);
  void Render(char32_t cp, Glyph& glyph) const override;

  std::unique_ptr<win32::CSystemFont> m_font;
};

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
    win32::SystemFontRequest request;
    request.face = WideFace(name);
    request.height = lf.lfHeight == 0 ? -kDefaultEmHeight : std::clamp<int>(lf.lfHeight, -kMaxEmHeight, kMaxEmHeight);
    request.weight = lf.lfWeight >= 600 ? FW_BOLD : FW_NORMAL;
    request.italic = lf.lfItalic != 0;
    request.charset = lf.lfCharSet == DEFAULT_CHARSET ? kShiftJisCharset : lf.lfCharSet;
    return StrikeFor(request);
  }

  const FontStrike* FromFile(const std::string& path, int em, bool bold, bool italic) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_files.find(path);
    if (it == m_files.end()) {
      it = m_files.emplace(path, win32::AddPrivateFontFile(win32::ExtendedPath(win32::Widen(path)))).first;
    }
    if (it->second.empty()) return nullptr;
    win32::SystemFontRequest request;
    request.face = it->second;
    request.height = -std::clamp(em, 1, kMaxEmHeight);
    request.weight = bold ? FW_BOLD : FW_NORMAL;
    request.italic = italic;
    request.charset = DEFAULT_CHARSET;
    return StrikeFor(request);
  }

  int FaceCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_faces.size());
  }

  std::string FaceOf(const char* nameCp932) {
    LOGFONT lf{};
    lf.lfHeight = -kDefaultEmHeight;
    if (nameCp932 != nullptr) strncpy(lf.lfFaceName, nameCp932, LF_FACESIZE - 1);
    const auto* strike = static_cast<const Strike*>(Find(lf));
    return strike != nullptr ? win32::Narrow(strike->Font().FaceName()) : std::string();
  }

 private:
  // Face names are code page 932, as the game writes them.
  static std::wstring WideFace(const std::string& nameCp932) {
    std::wstring face;
    for (char32_t cp : cp932::ToUtf32(nameCp932)) face.push_back(static_cast<wchar_t>(cp));
    return face;
  }

  const FontStrike* StrikeFor(const win32::SystemFontRequest& request) {
    const auto key = std::make_tuple(request.face, request.height, request.weight, request.italic, request.charset);
    auto it = m_strikes.find(key);
    if (it != m_strikes.end()) return it->second.get();
    std::unique_ptr<win32::CSystemFont> font = win32::CSystemFont::Create(request);
    if (font == nullptr) {
      m_strikes[key] = nullptr;  // a failure is remembered too, not tried per label
      return nullptr;
    }
    m_faces[font->FaceName()] = true;
    const int em = font->Metrics().height - font->Metrics().internalLeading;
    auto strike = std::make_unique<Strike>(m_lock, std::move(font), em);
    const FontStrike* result = strike.get();
    m_strikes[key] = std::move(strike);
    return result;
  }

  std::mutex m_lock;
  std::map<std::tuple<std::wstring, int, int, bool, int>, std::unique_ptr<Strike>> m_strikes;
  std::map<std::wstring, bool> m_faces;
  std::map<std::string, std::wstring> m_files;
};

FontMetrics Strike::MetricsOf(const win32::CSystemFont& font, int em) {
  const win32::SystemFontMetrics& s = font.Metrics();
  FontMetrics m;
  m.ascent = s.ascent;
  m.descent = s.descent;
  m.height = s.height;
  m.emHeight = em;
  m.internalLeading = s.internalLeading;
  m.externalLeading = s.externalLeading;
  m.aveCharWidth = std::max(1, s.aveCharWidth);
  m.maxCharWidth = s.maxCharWidth;
  m.weight = s.weight;
  return m;
}

void Strike::Render(char32_t cp, Glyph& glyph) const {
  win32::SystemGlyph rendered;
  m_font->Render(cp, rendered);
  glyph.width = rendered.width;
  glyph.height = rendered.height;
  glyph.left = rendered.left;
  glyph.top = rendered.top;
  glyph.advance = rendered.advance;
  glyph.coverage = std::move(rendered.coverage);
}

}  // namespace

const FontStrike* FindStrike(const LOGFONT& logFont) { return Engine::Instance().Find(logFont); }

const FontStrike* StrikeFromFile(const std::string& path, int /*faceIndex*/, int emHeight, bool bold, bool italic) {
  return Engine::Instance().FromFile(path, emHeight, bold, italic);
}

// The system knows its faces at once: nothing to keep.
void KeepFaceLookupsForNextStart() {}

int LoadedFaceCount() { return Engine::Instance().FaceCount(); }

// The face the system chose for the name, where Linux names the file.
std::string ResolveFaceFile(const char* faceNameCp932) { return Engine::Instance().FaceOf(faceNameCp932); }

}  // namespace platform
