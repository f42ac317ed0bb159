#include "platform/gdi/NamedFaceUnits.h"

namespace platform {

// The faces the templates name are Windows faces: on Linux fontconfig always answers their
// names with faces of its own.
bool SystemHasFace(LPCSTR /*faceNameCp932*/) { return false; }

}  // namespace platform
