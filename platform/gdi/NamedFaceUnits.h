#pragma once
// The dialog base units of the faces the game's templates name, as those faces measure on
// their own system. Where another face stands in for one of them, the stand-in's
// proportions are not the ones the layout was drawn for: the templates are converted with
// these figures, and only the text is drawn with the face that is there.

#include <optional>

#include "platform/core/Types.h"

namespace platform {

// The base units (average letter width, cell height) of a face name (code page 932,
// letters compared without case, as the system compares face names) at a size in points on
// a 96-dpi screen; none for a face or a size the table does not know.
std::optional<SIZE> NamedFaceBaseUnits(LPCSTR faceNameCp932, int pointSize);

// The character cell height in pixels of a named face at an em height in pixels (a logical
// font's negative height) on a 96-dpi screen; none for a face or a size the table does not
// know. The table's faces have a cell exactly their em.
std::optional<int> NamedFaceCellHeight(LPCSTR faceNameCp932, int emHeight);

// Whether this system has the named face itself rather than a face standing in for it. The
// faces of the table are a Japanese Windows' own: elsewhere they are always stood in for.
bool SystemHasFace(LPCSTR faceNameCp932);

}  // namespace platform
