// Face names in a browser page: the page brings its two faces as files (its loader puts them
// under /fonts before main starts), and a fixed table sends each name where the Linux
// desktop's font configuration sends the game's names, so a screen draws the same pixels.

#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "platform/core/Cp932.h"
#include "platform/gdi/FaceLookup.h"

namespace platform {
namespace {

// The fixed-width Gothic every Japanese name lands on, and its proportional sibling for the
// proportional names. The page has no Mincho, as the desktop has none: those names go to
// the Gothic too.
constexpr char kGothicFile[] = "/fonts/gothic.ttf";
constexpr char kProportionalGothicFile[] = "/fonts/pgothic.ttf";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

const char* FaceFileFor(const std::string& familyUtf8) {
  const bool proportional = Contains(familyUtf8, "\xEF\xBC\xB0") /* Ｐ */ || familyUtf8.rfind("MS P", 0) == 0;
  return proportional ? kProportionalGothicFile : kGothicFile;
}

bool IsFile(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool LookUpFace(const std::string& nameCp932, bool /*bold*/, bool /*italic*/, FaceFile& out) {
  const std::string family = cp932::ToUtf8(nameCp932);
  const char* path = FaceFileFor(family);
  if (!IsFile(path)) {
    // Without its faces the page still plays, only without text; say so once per file in
    // the browser's console, since nothing on the screen will.
    static std::set<std::string> reported;
    if (reported.insert(path).second) std::fprintf(stderr, "ringleaper: the face file %s is missing\n", path);
    return false;
  }
  out = FaceFile{path, 0};
  return true;
}

// The table answers at once: nothing is worth keeping for the next start.
void KeepFaceLookups() {}

}  // namespace platform
