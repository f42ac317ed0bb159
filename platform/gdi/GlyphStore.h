#pragma once
// Inside the drawing layer, Linux: the byte format of the glyph store, the strikes a run
// rendered, kept for the next one so that a start with unchanged fonts opens no face file.
// The store holds, for each face file, what the engine reads of it before it draws (units
// per em and the cell height), and for each strike its metrics and every glyph rendered so
// far, exactly as FreeType gave them. Beside them the state of every file the glyphs
// depend on, so the reader can check that they still hold (GlyphStoreFile.h).
//
// The file comes from outside the process: reading takes nothing on trust. A checksum
// catches a damaged file, every length is checked against what is left and every value
// against the range the engine could have written; anything else and the whole store is
// refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/FontEngine.h"

namespace platform {

// What a file looked like: enough to see it replaced, rewritten or touched.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t seconds = 0;  // modification time
  std::int64_t nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// What the engine reads of a face before it draws, in font units: enough to turn a logical
// font into an em height and to compute a strike's metrics without opening the file.
struct FaceFacts {
  int unitsPerEm = 0;
  int cellHeight = 0;  // what a positive lfHeight is measured against
  // The OS/2 table's Windows metrics (0 and 0 when it has none: a strike's metrics then come
  // from the scaled face, which has to be opened for them) and the horizontal header's.
  int winAscent = 0;
  int winDescent = 0;
  int avgCharWidth = 0;
  bool hasHorizontalHeader = false;
  int lineGap = 0;
  int ascender = 0;
  int descender = 0;
  int maxAdvanceWidth = 0;
  bool HasWinMetrics() const { return winAscent + winDescent > 0; }
};

struct StoredFace {
  std::string path;
  int index = 0;  // within the file, as FreeType numbers faces
  FileStamp stamp;
  FaceFacts facts;
};

struct StoredStrike {
  std::size_t face = 0;  // into GlyphStoreContents::faces
  int emHeight = 0;
  bool bold = false;
  bool italic = false;
  FontMetrics metrics;
  std::unordered_map<char32_t, Glyph> glyphs;
};

struct GlyphStoreContents {
  FileStamp program;        // the program that rendered
  std::string library;      // the FreeType library file it rendered with
  FileStamp libraryStamp;   //
  std::string environment;  // the variables that could have put another library in its place
  std::vector<StoredFace> faces;
  std::vector<StoredStrike> strikes;
};

// Builds a store's bytes a piece at a time, so the engine can write its strikes straight
// from where they live.
class CGlyphStoreWriter {
 public:
  CGlyphStoreWriter(const FileStamp& program, const std::string& library, const FileStamp& libraryStamp,
                    const std::string& environment);
  // The number a strike names its face by.
  std::size_t AddFace(const StoredFace& face);
  void AddStrike(std::size_t face, int emHeight, bool bold, bool italic, const FontMetrics& metrics,
                 const std::unordered_map<char32_t, Glyph>& glyphs);
  std::vector<std::uint8_t> Finish();

 private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_faces = 0;
};

std::vector<std::uint8_t> EncodeGlyphStore(const GlyphStoreContents& contents);
// A whole file: its checksum, then its contents. False, and `out` unspecified, for anything
// that is not a store this engine wrote.
bool DecodeGlyphStore(const std::uint8_t* data, std::size_t size, GlyphStoreContents& out);
// The contents without the checksum that ends a file.
bool ParseGlyphStore(const std::uint8_t* data, std::size_t size, GlyphStoreContents& out);

}  // namespace platform
