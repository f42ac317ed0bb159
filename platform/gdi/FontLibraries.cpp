// Inside the drawing layer, Linux: FreeType and fontconfig loaded on their first call rather
// than by the dynamic loader before main. Only the font warm-up thread and text drawing use
// them, and with them come libpng, zlib and brotli: six libraries and a sixth of the
// loader's time before main, and some hundreds of kilobytes resident, for a start that may
// need little of it (the face cache answers the names without fontconfig).
//
// Each function of the two libraries the drawing layer calls is defined here under its own
// name and forwards to the library's, looked up once, by the first call from any thread.
// When a library cannot be loaded its functions fail the way the library itself reports
// failure (an error code, a null handle, no match), so the game runs without text, as it
// does on a system with no font at all; the reason is said once on stderr.

#include "platform/gdi/FontLibraries.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <link.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace {

// The function pointers of one library, all found or the library counts as missing.
// clang-format off
#define RINGLEAPER_FREETYPE_FUNCTIONS(X) \
  X(FT_Init_FreeType)                    \
  X(FT_Done_FreeType)                    \
  X(FT_Open_Face)                        \
  X(FT_New_Face)                         \
  X(FT_Done_Face)                        \
  X(FT_Select_Charmap)                   \
  X(FT_Get_Char_Index)                   \
  X(FT_Get_Sfnt_Table)                   \
  X(FT_New_Size)                         \
  X(FT_Done_Size)                        \
  X(FT_Activate_Size)                    \
  X(FT_Set_Pixel_Sizes)                  \
  X(FT_Load_Glyph)                       \
  X(FT_Render_Glyph)                     \
  X(FT_GlyphSlot_Embolden)               \
  X(FT_GlyphSlot_Oblique)
#define RINGLEAPER_FONTCONFIG_FUNCTIONS(X) \
  X(FcGetVersion)                          \
  X(FcInitLoadConfigAndFonts)              \
  X(FcConfigDestroy)                       \
  X(FcConfigGetConfigFiles)                \
  X(FcConfigGetConfigDirs)                 \
  X(FcConfigGetFontDirs)                   \
  X(FcStrListNext)                         \
  X(FcStrListDone)                         \
  X(FcPatternCreate)                       \
  X(FcPatternDestroy)                      \
  X(FcPatternAddString)                    \
  X(FcPatternAddInteger)                   \
  X(FcPatternGetString)                    \
  X(FcPatternGetInteger)                   \
  X(FcConfigSubstitute)                    \
  X(FcDefaultSubstitute)                   \
  X(FcFontMatch)
// clang-format on

#define RINGLEAPER_POINTER(name) decltype(&::name) name = nullptr;
#define RINGLEAPER_BIND(name) found = Bind(handle, #name, table.name) && found;

struct FreeTypeFunctions {
  RINGLEAPER_FREETYPE_FUNCTIONS(RINGLEAPER_POINTER)
};

struct FontconfigFunctions {
  RINGLEAPER_FONTCONFIG_FUNCTIONS(RINGLEAPER_POINTER)
};

// Looks `name` up in `handle`; false when the library lacks it.
template <typename Pointer>
bool Bind(void* handle, const char* name, Pointer& slot) {
  slot = reinterpret_cast<Pointer>(::dlsym(handle, name));
  return slot != nullptr;
}

// The library, or null after saying why it is not there (once: each library is tried once).
void* Load(const char* soname) {
  // Local: the names are reached through this handle alone, never in place of the ones below.
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "%s: cannot load %s (%s); no text is drawn\n", program_invocation_short_name, soname,
                 why != nullptr ? why : "unknown error");
  }
  return handle;
}

void ReportMissingFunctions(const char* soname) {
  std::fprintf(stderr, "%s: %s lacks functions the game calls; no text is drawn\n", program_invocation_short_name,
               soname);
}

const FreeTypeFunctions* FreeType() {
  static FreeTypeFunctions table;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] {
    constexpr char kSoname[] = "libfreetype.so.6";
    void* handle = Load(kSoname);
    if (handle == nullptr) return;
    bool found = true;
    RINGLEAPER_FREETYPE_FUNCTIONS(RINGLEAPER_BIND)
    if (!found) ReportMissingFunctions(kSoname);
    loaded = found;
  });
  return loaded ? &table : nullptr;
}

// Set once fontconfig is loaded with every function found.
std::atomic<void*> g_fontconfig{nullptr};

const FontconfigFunctions* Fontconfig() {
  static FontconfigFunctions table;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] {
    constexpr char kSoname[] = "libfontconfig.so.1";
    void* handle = Load(kSoname);
    if (handle == nullptr) return;
    bool found = true;
    RINGLEAPER_FONTCONFIG_FUNCTIONS(RINGLEAPER_BIND)
    if (!found) ReportMissingFunctions(kSoname);
    loaded = found;
    if (found) g_fontconfig.store(handle, std::memory_order_release);
  });
  return loaded ? &table : nullptr;
}

}  // namespace

std::string platform::LoadedFontconfigFile() {
  void* handle = g_fontconfig.load(std::memory_order_acquire);
  link_map* map = nullptr;
  if (handle == nullptr || ::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
    return std::string();
  }
  return map->l_name;
}

// --- FreeType -----------------------------------------------------------------------------
// Without the library no FT_Library exists, so any handle passed in is not one of its.

extern "C" {

FT_Error FT_Init_FreeType(FT_Library* alibrary) {
  if (const auto* ft = FreeType()) return ft->FT_Init_FreeType(alibrary);
  if (alibrary != nullptr) *alibrary = nullptr;
  return FT_Err_Cannot_Open_Resource;
}

FT_Error FT_Done_FreeType(FT_Library library) {
  if (const auto* ft = FreeType()) return ft->FT_Done_FreeType(library);
  return FT_Err_Invalid_Library_Handle;
}

FT_Error FT_Open_Face(FT_Library library, const FT_Open_Args* args, FT_Long face_index, FT_Face* aface) {
  if (const auto* ft = FreeType()) return ft->FT_Open_Face(library, args, face_index, aface);
  // As the library does on any error: a stream handed over is closed.
  if (args != nullptr && (args->flags & FT_OPEN_STREAM) && args->stream != nullptr && args->stream->close != nullptr) {
    args->stream->close(args->stream);
  }
  if (aface != nullptr) *aface = nullptr;
  return FT_Err_Invalid_Library_Handle;
}

FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
  if (const auto* ft = FreeType()) return ft->FT_New_Face(library, filepathname, face_index, aface);
  if (aface != nullptr) *aface = nullptr;
  return FT_Err_Invalid_Library_Handle;
}

FT_Error FT_Done_Face(FT_Face face) {
  if (const auto* ft = FreeType()) return ft->FT_Done_Face(face);
  return FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Select_Charmap(FT_Face face, FT_Encoding encoding) {
  if (const auto* ft = FreeType()) return ft->FT_Select_Charmap(face, encoding);
  return FT_Err_Invalid_Face_Handle;
}

FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong charcode) {
  if (const auto* ft = FreeType()) return ft->FT_Get_Char_Index(face, charcode);
  return 0;
}

void* FT_Get_Sfnt_Table(FT_Face face, FT_Sfnt_Tag tag) {
  if (const auto* ft = FreeType()) return ft->FT_Get_Sfnt_Table(face, tag);
  return nullptr;
}

FT_Error FT_New_Size(FT_Face face, FT_Size* size) {
  if (const auto* ft = FreeType()) return ft->FT_New_Size(face, size);
  if (size != nullptr) *size = nullptr;
  return FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Done_Size(FT_Size size) {
  if (const auto* ft = FreeType()) return ft->FT_Done_Size(size);
  return FT_Err_Invalid_Size_Handle;
}

FT_Error FT_Activate_Size(FT_Size size) {
  if (const auto* ft = FreeType()) return ft->FT_Activate_Size(size);
  return FT_Err_Invalid_Size_Handle;
}

FT_Error FT_Set_Pixel_Sizes(FT_Face face, FT_UInt pixel_width, FT_UInt pixel_height) {
  if (const auto* ft = FreeType()) return ft->FT_Set_Pixel_Sizes(face, pixel_width, pixel_height);
  return FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
  if (const auto* ft = FreeType()) return ft->FT_Load_Glyph(face, glyph_index, load_flags);
  return FT_Err_Invalid_Face_Handle;
}

FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode render_mode) {
  if (const auto* ft = FreeType()) return ft->FT_Render_Glyph(slot, render_mode);
  return FT_Err_Invalid_Slot_Handle;
}

void FT_GlyphSlot_Embolden(FT_GlyphSlot slot) {
  if (const auto* ft = FreeType()) ft->FT_GlyphSlot_Embolden(slot);
}

void FT_GlyphSlot_Oblique(FT_GlyphSlot slot) {
  if (const auto* ft = FreeType()) ft->FT_GlyphSlot_Oblique(slot);
}

// --- fontconfig ---------------------------------------------------------------------------
// Without the library there is no configuration, no pattern and no match.

int FcGetVersion(void) {
  if (const auto* fc = Fontconfig()) return fc->FcGetVersion();
  return 0;
}

FcConfig* FcInitLoadConfigAndFonts(void) {
  if (const auto* fc = Fontconfig()) return fc->FcInitLoadConfigAndFonts();
  return nullptr;
}

void FcConfigDestroy(FcConfig* config) {
  if (const auto* fc = Fontconfig()) fc->FcConfigDestroy(config);
}

FcStrList* FcConfigGetConfigFiles(FcConfig* config) {
  if (const auto* fc = Fontconfig()) return fc->FcConfigGetConfigFiles(config);
  return nullptr;
}

FcStrList* FcConfigGetConfigDirs(FcConfig* config) {
  if (const auto* fc = Fontconfig()) return fc->FcConfigGetConfigDirs(config);
  return nullptr;
}

FcStrList* FcConfigGetFontDirs(FcConfig* config) {
  if (const auto* fc = Fontconfig()) return fc->FcConfigGetFontDirs(config);
  return nullptr;
}

FcChar8* FcStrListNext(FcStrList* list) {
  if (const auto* fc = Fontconfig()) return fc->FcStrListNext(list);
  return nullptr;
}

void FcStrListDone(FcStrList* list) {
  if (const auto* fc = Fontconfig()) fc->FcStrListDone(list);
}

FcPattern* FcPatternCreate(void) {
  if (const auto* fc = Fontconfig()) return fc->FcPatternCreate();
  return nullptr;
}

void FcPatternDestroy(FcPattern* p) {
  if (const auto* fc = Fontconfig()) fc->FcPatternDestroy(p);
}

FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
  if (const auto* fc = Fontconfig()) return fc->FcPatternAddString(p, object, s);
  return FcFalse;
}

FcBool FcPatternAddInteger(FcPattern* p, const char* object, int i) {
  if (const auto* fc = Fontconfig()) return fc->FcPatternAddInteger(p, object, i);
  return FcFalse;
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  if (const auto* fc = Fontconfig()) return fc->FcPatternGetString(p, object, n, s);
  return FcResultNoMatch;
}

FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
  if (const auto* fc = Fontconfig()) return fc->FcPatternGetInteger(p, object, n, i);
  return FcResultNoMatch;
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
  if (const auto* fc = Fontconfig()) return fc->FcConfigSubstitute(config, p, kind);
  return FcFalse;
}

void FcDefaultSubstitute(FcPattern* pattern) {
  if (const auto* fc = Fontconfig()) fc->FcDefaultSubstitute(pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  if (const auto* fc = Fontconfig()) return fc->FcFontMatch(config, p, result);
  if (result != nullptr) *result = FcResultNoMatch;
  return nullptr;
}

}  // extern "C"
