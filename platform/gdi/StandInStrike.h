#pragma once
// Inside the drawing layer: the text of a face standing in for one the templates name is
// laid out in the named face's line. Controls are sized for the named face, whose cell is
// exactly its em; the stand-in's cell is taller by the internal leading above its em, where
// its glyphs have no ink, and a line started at the top of that cell would lose its last
// row (descenders, the foot of the kanji) at the bottom of a one-line control. So the
// stand-in's line is the named face's cell, its baseline that far above its descent; the
// glyphs are the stand-in's own.

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

// The strike a logical font lays its text out with: `found` itself, or for a face standing
// in for a named one at the size the table knows, `found` in the named face's line (made
// once per strike and kept, as strikes are). Null stays null.
const FontStrike* LaidOutAsNamedFace(const LOGFONT& logFont, const FontStrike* found);

}  // namespace platform
