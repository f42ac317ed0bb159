#pragma once
// Inside the drawing layer: faces and rendered glyphs. Where FreeType draws, a face name is
// turned into a face file by the system's face lookup (FaceLookup.h) and the file is opened
// once per process; on Windows the system's own rasteriser draws. Each size of a face is a
// strike with its own glyph cache. Strikes and glyphs are never freed, so the pointers
// handed out stay valid for the process and a label can be laid out under the lock and
// drawn without it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace platform {

struct Glyph {
  int width = 0;  // of the coverage bitmap
  int height = 0;
  int left = 0;                        // from the pen position to the bitmap's left edge
  int top = 0;                         // from the baseline up to the bitmap's top row
  int advance = 0;                     // whole pixels
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
  // Per row that has coverage, top row first, the columns from its first covered pixel to
  // its last: all that drawing the glyph has to look at. Worked out once, when the strike
  // first hands the glyph out.
  struct Run {
    int row = 0;
    int x = 0;
    int length = 0;
  };
  std::vector<Run> runs;
  bool runsReady = false;
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int emHeight = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = FW_NORMAL;
};

class FontStrike {
 public:
  virtual ~FontStrike() = default;
  virtual const FontMetrics& Metrics() const = 0;
  // One glyph per code point, all under one lock; never null.
  virtual void GetGlyphs(const char32_t* codePoints, std::size_t count, const Glyph** out) const = 0;
};

// The strike for a logical font, null when no face can be found or loaded.
const FontStrike* FindStrike(const LOGFONT& logFont);
// The strike of one face file at an em height in pixels; null when the file is not a font.
const FontStrike* StrikeFromFile(const std::string& path, int faceIndex, int emHeight, bool bold, bool italic);
// Lets this program keep its face lookups for its next start, where finding faces is slow
// to start. The game's own start (app/main.cpp) asks for it before anything is drawn; a
// test, a tool or a benchmark keeps nothing.
void KeepFaceLookupsForNextStart();
// How many face files have been opened so far; they are opened once each.
int LoadedFaceCount();
// The file a face name resolves to ("" when none), for diagnostics and tests.
std::string ResolveFaceFile(const char* faceNameCp932);

}  // namespace platform
