#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "platform/gdi/NamedFaceUnits.h"
#include "platform/gdi/SystemFontWin32.h"

namespace platform {
namespace {

// Face names are equal without regard to the case of their Latin letters.
std::wstring Folded(std::wstring name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; });
  return name;
}

// The system substitutes a face it does not have, and the selected face's name tells: a
// face of another name, or one that answers to the name asked for but calls itself by
// another in its own name table (a face mapped in the missing one's place).
bool AskSystem(const std::string& faceNameCp932) {
  win32::SystemFontRequest request;
  for (char32_t cp : cp932::ToUtf32(faceNameCp932)) request.face.push_back(static_cast<wchar_t>(cp));
  request.height = -12;  // any size: the system picks the same face for a name at every size
  const std::unique_ptr<win32::CSystemFont> font = win32::CSystemFont::Create(request);
  const std::wstring asked = Folded(request.face);
  if (font == nullptr || Folded(font->FaceName()) != asked) return false;
  const std::vector<std::wstring> own = font->OwnFamilyNames();
  // A face without a name table (a raster font) has only the name the system gives it.
  return own.empty() ||
         std::any_of(own.begin(), own.end(), [&](const std::wstring& name) { return Folded(name) == asked; });
}

}  // namespace

bool SystemHasFace(LPCSTR faceNameCp932) {
  if (faceNameCp932 == nullptr || *faceNameCp932 == '\0') return false;
  // Asked once per name: the answer is a font made and measured.
  static std::mutex lock;
  static std::map<std::string, bool> answers;
  std::lock_guard<std::mutex> guard(lock);
  const auto [it, fresh] = answers.try_emplace(faceNameCp932, false);
  if (fresh) it->second = AskSystem(faceNameCp932);
  return it->second;
}

}  // namespace platform
