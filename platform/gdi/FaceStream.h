#pragma once
// Inside the drawing layer, Linux: a face file opened for FreeType without mapping it. A
// mapped face file costs far more memory than FreeType reads from it: the system reads ahead
// around every page touched, and the two Japanese faces, some 6 MB each, would keep over a
// megabyte resident for the few hundred glyphs the game draws. Read through a stream,
// FreeType copies into its own buffers only the bytes it asks for.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

// As FT_New_Face, reading the file with pread() on a descriptor the face owns: FreeType
// closes it with the face (FT_Done_Face), or at once when the face cannot be opened.
FT_Error OpenFaceFile(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face);

}  // namespace platform
