#pragma once
// Inside the drawing layer: which face file a face name stands for, where FreeType draws the
// text. Each system has its own way to know its faces, so each has its own implementation,
// chosen by the build: fontconfig on Linux (FaceLookupFontconfig.cpp). The font engine asks
// once per name, weight and slant, under its lock: an implementation is never called from
// two threads at once.

#include <string>

namespace platform {

struct FaceFile {
  std::string path;
  int index = 0;  // within the file, as FreeType numbers faces
};

// The face for a face name (code page 932, as the game writes it; empty for the system's
// default Japanese face) in a weight and a slant. A name the system lacks gets the face that
// stands in for it, as the classic system substitutes; false only when there is no face at
// all.
bool LookUpFace(const std::string& nameCp932, bool bold, bool italic, FaceFile& out);

// From now on, keeps what the names resolve to for the next start of this program, and
// takes what an earlier start kept, where that pays (fontconfig is slow to start). An
// implementation with nothing worth keeping does nothing.
void KeepFaceLookups();

}  // namespace platform
