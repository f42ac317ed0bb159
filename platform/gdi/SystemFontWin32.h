#pragma once
// One font of the system's font rasteriser (GDI): created by face name, with the
// system's substitution where the face is missing, selected into a memory device context
// of its own, and asked for metrics and anti-aliased glyph outlines. Not thread-safe: the
// font engine calls it under its lock. Plain C++ types only, so that the font engine,
// which speaks the classic types, can use it without the system's headers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::win32 {

struct SystemFontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 0;
};

struct SystemGlyph {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

struct SystemFontRequest {
  std::wstring face;  // empty: the system's default for the character set
  int height = 0;     // as a logical font's height: negative em height, positive cell height
  int weight = 400;
  bool italic = false;
  int charset = 128;  // Japanese
};

class CSystemFont {
 public:
  // Null when the system gives no font at all.
  static std::unique_ptr<CSystemFont> Create(const SystemFontRequest& request);
  ~CSystemFont();
  CSystemFont(const CSystemFont&) = delete;
  CSystemFont& operator=(const CSystemFont&) = delete;

  const SystemFontMetrics& Metrics() const { return m_metrics; }
  // The face the system actually chose.
  const std::wstring& FaceName() const { return m_face; }
  // The family names the chosen face gives itself in its own name table, in every language
  // it has them; empty for a face without one. Where the system maps a missing face's name
  // to another face (Wine's font replacements), FaceName is the name asked for and these
  // are the other face's own.
  std::vector<std::wstring> OwnFamilyNames() const;
  // Control characters and code points beyond the first plane give an empty glyph.
  void Render(char32_t cp, SystemGlyph& out) const;

 private:
  struct Handles;
  explicit CSystemFont(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> m_handles;
  SystemFontMetrics m_metrics;
  std::wstring m_face;
};

// Makes the fonts of a file usable by this process alone and names its first family;
// empty when the file holds no font the system can use.
std::wstring AddPrivateFontFile(const std::wstring& path);

}  // namespace platform::win32
