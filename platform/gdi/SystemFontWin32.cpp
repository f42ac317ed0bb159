#include "platform/gdi/SystemFontWin32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform::win32 {

struct CSystemFont::Handles {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  ~Handles() {
    if (dc != nullptr && previous != nullptr) SelectObject(dc, previous);
    if (font != nullptr) DeleteObject(font);
    if (dc != nullptr) DeleteDC(dc);
  }
};

std::unique_ptr<CSystemFont> CSystemFont::Create(const SystemFontRequest& request) {
  LOGFONTW lf{};
  lf.lfHeight = request.height;
  lf.lfWeight = request.weight;
  lf.lfItalic = request.italic ? TRUE : FALSE;
  lf.lfCharSet = static_cast<BYTE>(request.charset);
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  const std::size_t length = std::min<std::size_t>(request.face.size(), LF_FACESIZE - 1);
  std::copy_n(request.face.data(), length, lf.lfFaceName);

  auto handles = std::make_unique<Handles>();
  handles->dc = CreateCompatibleDC(nullptr);
  if (handles->dc == nullptr) return nullptr;
  handles->font = CreateFontIndirectW(&lf);
  if (handles->font == nullptr) return nullptr;
  handles->previous = SelectObject(handles->dc, handles->font);
  SetMapMode(handles->dc, MM_TEXT);

  TEXTMETRICW tm{};
  if (!GetTextMetricsW(handles->dc, &tm)) return nullptr;
  std::unique_ptr<CSystemFont> font(new CSystemFont(std::move(handles)));
  SystemFontMetrics& m = font->m_metrics;
  m.ascent = tm.tmAscent;
  m.descent = tm.tmDescent;
  m.height = tm.tmHeight;
  m.internalLeading = tm.tmInternalLeading;
  m.externalLeading = tm.tmExternalLeading;
  m.aveCharWidth = tm.tmAveCharWidth;
  m.maxCharWidth = tm.tmMaxCharWidth;
  m.weight = tm.tmWeight;
  wchar_t face[LF_FACESIZE] = {};
  const int n = GetTextFaceW(font->m_handles->dc, LF_FACESIZE, face);
  if (n > 0) font->m_face.assign(face, static_cast<std::size_t>(wcsnlen(face, LF_FACESIZE)));
  return font;
}

CSystemFont::CSystemFont(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

CSystemFont::~CSystemFont() = default;

void CSystemFont::Render(char32_t cp, SystemGlyph& out) const {
  out = SystemGlyph{};
  if (cp < 0x20 || cp == 0x7F || cp > 0xFFFF) return;
  // The identity transform: the outline as the font's own design at this size.
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  GLYPHMETRICS gm{};
  const UINT ch = static_cast<UINT>(cp);
  const DWORD size = GetGlyphOutlineW(m_handles->dc, ch, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
  if (size == GDI_ERROR) {
    if (GetGlyphOutlineW(m_handles->dc, ch, GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR) {
      out.advance = gm.gmCellIncX;
    }
    return;
  }
  out.advance = gm.gmCellIncX;
  // A blank glyph (a space) has metrics and no bitmap.
  if (size == 0) return;
  std::vector<std::uint8_t> levels(size);
  if (GetGlyphOutlineW(m_handles->dc, ch, GGO_GRAY8_BITMAP, &gm, size, levels.data(), &identity) == GDI_ERROR) return;
  const int width = static_cast<int>(gm.gmBlackBoxX);
  const int height = static_cast<int>(gm.gmBlackBoxY);
  // Rows are padded to four bytes; the 65 grey levels (0..64) become 0..255.
  const std::size_t pitch = (static_cast<std::size_t>(width) + 3) & ~static_cast<std::size_t>(3);
  if (width <= 0 || height <= 0 || pitch * static_cast<std::size_t>(height) > levels.size()) return;
  out.width = width;
  out.height = height;
  out.left = gm.gmptGlyphOrigin.x;
  out.top = gm.gmptGlyphOrigin.y;
  out.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = levels.data() + pitch * static_cast<std::size_t>(y);
    std::uint8_t* dst = out.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const unsigned level = std::min<unsigned>(row[x], 64);
      dst[x] = static_cast<std::uint8_t>((level * 255 + 32) / 64);
    }
  }
}

namespace {

std::uint16_t Be16(const std::string& b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]));
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(Be16(b, at)) << 16) | Be16(b, at + 2);
}

// The family names (name id 1, Windows platform, UTF-16) of the name table at `table`, in
// the order of its records.
std::vector<std::wstring> FamilyNames(const std::string& b, std::size_t table) {
  std::vector<std::wstring> names;
  const std::uint16_t count = Be16(b, table + 2);
  const std::size_t strings = table + Be16(b, table + 4);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t entry = table + 6 + 12u * i;
    if (entry + 12 > b.size()) break;
    if (Be16(b, entry) != 3 || Be16(b, entry + 6) != 1) continue;
    const std::size_t length = Be16(b, entry + 8);
    const std::size_t offset = strings + Be16(b, entry + 10);
    if (offset + length > b.size()) break;
    std::wstring name;
    for (std::size_t k = 0; k + 1 < length; k += 2) name.push_back(static_cast<wchar_t>(Be16(b, offset + k)));
    names.push_back(std::move(name));
  }
  return names;
}

// The family name of the first face of a TrueType, OpenType or collection file.
std::wstring FamilyName(const std::string& file) {
  std::size_t face = 0;
  if (file.compare(0, 4, "ttcf") == 0) face = Be32(file, 12);
  const std::uint16_t tables = Be16(file, face + 4);
  for (std::uint16_t t = 0; t < tables; ++t) {
    const std::size_t record = face + 12 + 16u * t;
    if (record + 16 > file.size()) return {};
    if (file.compare(record, 4, "name") != 0) continue;
    const std::vector<std::wstring> names = FamilyNames(file, Be32(file, record + 8));
    return names.empty() ? std::wstring() : names.front();
  }
  return {};
}

}  // namespace

std::vector<std::wstring> CSystemFont::OwnFamilyNames() const {
  // The tag of a table as GetFontData takes it: its four letters in memory order.
  constexpr DWORD kNameTable = 'n' | ('a' << 8) | ('m' << 16) | (static_cast<DWORD>('e') << 24);
  const DWORD size = GetFontData(m_handles->dc, kNameTable, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return {};
  std::string table(size, '\0');
  if (GetFontData(m_handles->dc, kNameTable, 0, table.data(), size) != size) return {};
  return FamilyNames(table, 0);
}

std::wstring AddPrivateFontFile(const std::wstring& path) {
  if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) == 0) return {};
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FamilyName(bytes);
}

}  // namespace platform::win32
