#pragma once
// Inside the drawing layer, Linux: where the glyph store lives, and whether the files its
// glyphs came from are still the ones it names. The store sits beside the face cache, in
// $XDG_CACHE_HOME/ringleaper/glyphs-<program> (~/.cache/...), one per program like the face
// cache. Its glyphs hold while the program, the FreeType library file and every face file
// are as they were (device, inode, size, modification time to the nanosecond) and nothing
// in the environment could have chosen another library; where a variable points fontconfig
// or FreeType somewhere else there is no store at all.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GlyphStore.h"

namespace platform {

// "" when there is no place for it, or it cannot be trusted in this environment.
std::string GlyphStorePath();

bool StampOf(const std::string& path, FileStamp& out);
bool StampOfProgram(FileStamp& out);
// The FreeType library file the process has loaded; "" while it has none (or several).
std::string LoadedFreeTypeFile();
// The variables that steer the loader towards other library files.
std::string LoaderEnvironment();

// False when there is no file, it is too big, or it is not a store.
bool ReadGlyphStore(const std::string& path, GlyphStoreContents& out);
// Whether everything the store's glyphs depend on is as the store says: a few stats.
bool GlyphStoreHolds(const GlyphStoreContents& contents);
// Replaces the file as a whole (a temporary file beside it, renamed over it), so a reader
// never sees half a store; a store that cannot be written is simply not written.
void WriteGlyphStore(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace platform
