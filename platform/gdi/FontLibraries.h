#pragma once
// Inside the drawing layer, Linux: FreeType and fontconfig are loaded by the first call into
// them (FontLibraries.cpp), not by the dynamic loader; a start that needs neither maps
// neither.

#include <string>

namespace platform {

// The file fontconfig was loaded from, "" while it is not loaded; never loads it.
std::string LoadedFontconfigFile();

}  // namespace platform
