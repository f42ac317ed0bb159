#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "platform/gdi/NamedFaceUnits.h"
#include "platform/gdi/SystemFontWin32.h"

namespace platform {
namespace {

bool SameFaceName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace

// The system substitutes a face it does not have, and the selected face's name tells: a
// face of another name, or one that answers to the name asked for but calls itself by
// another in its own name table (a face mapped in the missing one's place).
bool SystemHasFace(LPCSTR faceNameCp932) {
  if (faceNameCp932 == nullptr || *faceNameCp932 == '\0') return false;
  win32::SystemFontRequest request;
  for (char32_t cp : cp932::ToUtf32(faceNameCp932)) request.face.push_back(static_cast<wchar_t>(cp));
  request.height = -12;
  const std::unique_ptr<win32::CSystemFont> font = win32::CSystemFont::Create(request);
  if (font == nullptr || !SameFaceName(font->FaceName(), request.face)) return false;
  const std::vector<std::wstring> own = font->OwnFamilyNames();
  // A face without a name table (a raster font) has only the name the system gives it.
  return own.empty() || std::any_of(own.begin(), own.end(),
                                    [&](const std::wstring& name) { return SameFaceName(name, request.face); });
}

}  // namespace platform
