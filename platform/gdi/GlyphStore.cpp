/*
 * Turns rendered glyphs, with the faces and strikes they belong to, into one block of bytes and
 * back. CGlyphStoreWriter puts down a header of file stamps and names, then tagged records, an end
 * tag and a checksum. DecodeGlyphStore verifies the checksum and hands the rest to
 * ParseGlyphStore, which reads through a bounds-checked cursor and refuses the whole block at the
 * first value out of range. A strike names its face by position, so the face has to come first.
 * Numbers are stored low byte first, and each Put function must stay in step with its reader; a
 * change of layout needs a new kVersion.
 */
#include "platform/gdi/GlyphStore.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>

namespace platform {
namespace {

// Raised whenever the engine would render a glyph differently from the same face file and
// library: an older store then reads as a foreign file.
constexpr std::uint32_t kVersion = 1;
// Exactly eight bytes without a terminator; writer and parser both go by sizeof.
constexpr char kMagic[8] = {'R', 'L', 'G', 'L', 'Y', 'P', 'H', 'S'};

// One tag byte precedes each record, so the parser needs no counts of faces or strikes up front.
constexpr char kFaceTag = 'F';
constexpr char kStrikeTag = 'S';
constexpr char kEndTag = 'E';

// Far above anything the engine writes, low enough that no value read can overflow the
// arithmetic of a layout or make the reader allocate more than the file holds.
constexpr std::uint32_t kMaxPath = 4096;
constexpr std::uint32_t kMaxEnvironment = 16384;
constexpr std::size_t kMaxFaces = 64;
constexpr std::size_t kMaxStrikes = 1024;
// Counted over all strikes of a store together, not for each: 262144.
constexpr std::size_t kMaxGlyphs = 1 << 18;
constexpr int kMaxEmHeight = 1024;
// Bounds the coverage of one glyph to 4096 * 4096 bytes, 16 MiB.
constexpr int kMaxGlyphSide = 4096;
constexpr int kMaxMetric = 1 << 16;
constexpr int kMaxUnitsPerEm = 16384;
constexpr int kMaxCellHeight = 1 << 18;
constexpr int kMaxFontUnits = 65535;  // the tables' fields are 16 bits wide
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Sees any change inside one 8-byte word (each step is a bijection of the state), and
// almost any other; the point is a damaged file, not an attacker.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  // Multiplying by an odd number modulo 2^64 can be undone, so two different states never merge
  // here.
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  // The size goes in because the tail is padded with zeros: three bytes and the same three
  // followed by a zero byte would otherwise give the same sum.
  std::uint64_t h = 0x6A09E667F3BCC908ull ^ size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    // Built from the highest byte down, so the word is the same on a host of either byte order.
    for (int b = 7; b >= 0; --b) word = (word << 8) | data[i + b];
    h = (h ^ word) * kOdd;
    h ^= h >> 29;
  }
  // The 0 to 7 bytes left over: with a size of 11 these are bytes 10, 9 and 8, in that order. With
  // none left the tail is 0 and the last step still runs.
  std::uint64_t tail = 0;
  for (std::size_t b = size; b > i; --b) tail = (tail << 8) | data[b - 1];
  h = (h ^ tail) * kOdd;
  return h ^ (h >> 32);
}

void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Negative values go out as two's complement: -1 is four bytes of 0xFF, which I32 turns back into
// -1.
void PutI32(std::vector<std::uint8_t>& out, int v) { PutU32(out, static_cast<std::uint32_t>(v)); }

// Keeps the low 16 bits only, so it suits glyph sides, which the reader caps at 4096.
void PutU16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

void PutStamp(std::vector<std::uint8_t>& out, const FileStamp& s) {
  PutU64(out, s.device);
  PutU64(out, s.inode);
  PutU64(out, static_cast<std::uint64_t>(s.size));
  PutU64(out, static_cast<std::uint64_t>(s.seconds));
  PutU64(out, static_cast<std::uint64_t>(s.nanoseconds));
}

// In the order they are written.
constexpr int FontMetrics::*kMetricFields[] = {
    &FontMetrics::ascent,       &FontMetrics::descent,         &FontMetrics::height,
    &FontMetrics::emHeight,     &FontMetrics::internalLeading, &FontMetrics::externalLeading,
    &FontMetrics::aveCharWidth, &FontMetrics::maxCharWidth,    &FontMetrics::weight};

void PutMetrics(std::vector<std::uint8_t>& out, const FontMetrics& m) {
  // The table also drives ReadMetrics, so the two orders cannot drift apart; reordering it changes
  // the format.
  for (auto field : kMetricFields) PutI32(out, m.*field);
}

// A cursor over bytes it does not own, which must outlive it. Each read checks the remaining
// length before touching memory. After a false the position and the output may already have
// changed, so callers give up on the whole block.
class CReader {
 public:
  CReader(const std::uint8_t* data, std::size_t size) : m_p(data), m_left(size) {}

  bool Bytes(void* out, std::size_t n) {
    if (n > m_left) return false;
    // memcpy must not get a null pointer even for zero bytes.
    if (n > 0) std::memcpy(out, m_p, n);
    Skip(n);
    return true;
  }
  bool U64(std::uint64_t& v) {
    std::uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return true;
  }
  bool I64(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!U64(u)) return false;
    v = static_cast<std::int64_t>(u);
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  }
  bool I32(int& v, int low, int high) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int>(static_cast<std::int32_t>(u));
    // The value is stored before it is judged, so a false leaves the rejected number in `v`.
    return v >= low && v <= high;
  }
  bool U16(int& v, int high) {
    std::uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = b[0] | b[1] << 8;
    return v <= high;
  }
  bool Flag(bool& v) {
    std::uint8_t b = 0;
    // Only 0 and 1 pass; any other byte is taken as damage rather than as true.
    if (!Bytes(&b, 1) || b > 1) return false;
    v = b != 0;
    return true;
  }
  bool String(std::uint32_t max, std::string& s) {
    std::uint32_t n = 0;
    // Both limits are tested before anything is allocated: a claimed length of 4000 with 10 bytes
    // left fails here.
    if (!U32(n) || n > max || n > m_left) return false;
    s.assign(reinterpret_cast<const char*>(m_p), n);
    Skip(n);
    // A zero inside would make the name shorter as a C string than as a std::string.
    return s.find('\0') == std::string::npos;
  }
  bool Coverage(std::vector<std::uint8_t>& out, std::size_t n) {
    if (n > m_left) return false;
    out.assign(m_p, m_p + n);
    Skip(n);
    return true;
  }
  bool AtEnd() const { return m_left == 0; }

 private:
  void Skip(std::size_t n) {
    m_p += n;
    m_left -= n;
  }

  const std::uint8_t* m_p;
  std::size_t m_left;
};

bool ReadStamp(CReader& in, FileStamp& s) {
  return in.U64(s.device) && in.U64(s.inode) && in.I64(s.size) && in.I64(s.seconds) && in.I64(s.nanoseconds);
}

bool ReadFace(CReader& in, StoredFace& face) {
  FaceFacts& f = face.facts;
  // The && chain runs left to right and so fixes the order of reading, which must be that of
  // AddFace. Only absolute paths pass.
  return in.String(kMaxPath, face.path) && !face.path.empty() && face.path[0] == '/' &&
         in.I32(face.index, 0, INT32_MAX) && ReadStamp(in, face.stamp) && in.I32(f.unitsPerEm, 1, kMaxUnitsPerEm) &&
         in.I32(f.cellHeight, 1, kMaxCellHeight) && in.I32(f.winAscent, 0, kMaxFontUnits) &&
         in.I32(f.winDescent, 0, kMaxFontUnits) && in.I32(f.avgCharWidth, -kMaxFontUnits, kMaxFontUnits) &&
         in.Flag(f.hasHorizontalHeader) && in.I32(f.lineGap, -kMaxFontUnits, kMaxFontUnits) &&
         in.I32(f.ascender, -kMaxFontUnits, kMaxFontUnits) && in.I32(f.descender, -kMaxFontUnits, kMaxFontUnits) &&
         in.I32(f.maxAdvanceWidth, -kMaxFontUnits, kMaxFontUnits);
}

// The metrics the engine computes always hang together this way; others are not its.
bool ReadMetrics(CReader& in, const StoredStrike& strike, FontMetrics& m) {
  for (auto field : kMetricFields) {
    if (!in.I32(m.*field, -kMaxMetric, kMaxMetric)) return false;
  }
  // Needs the strike's emHeight and bold, read beforehand. With ascent 11, descent 3 and em height
  // 12, height must be 14 and internal leading 2; a height of 10 would need a leading of 0.
  return m.emHeight == strike.emHeight && m.weight == (strike.bold ? FW_BOLD : FW_NORMAL) &&
         m.height == m.ascent + m.descent && m.internalLeading == std::max(0, m.height - m.emHeight) &&
         m.aveCharWidth >= 1;
}

bool ReadGlyph(CReader& in, Glyph& glyph) {
  // Both sides are zero, as for a blank that only advances, or neither is.
  if (!in.U16(glyph.width, kMaxGlyphSide) || !in.U16(glyph.height, kMaxGlyphSide) ||
      (glyph.width == 0) != (glyph.height == 0) || !in.I32(glyph.left, -kMaxMetric, kMaxMetric) ||
      !in.I32(glyph.top, -kMaxMetric, kMaxMetric) || !in.I32(glyph.advance, -kMaxMetric, kMaxMetric)) {
    return false;
  }
  // One byte a pixel with no stored length: a 7 by 9 glyph takes the next 63 bytes.
  return in.Coverage(glyph.coverage, static_cast<std::size_t>(glyph.width) * glyph.height);
}

bool ReadStrike(CReader& in, std::size_t faces, std::size_t& glyphsSoFar, StoredStrike& strike) {
  std::uint32_t face = 0;
  // `faces` counts those read so far, so a strike cannot point ahead.
  if (!in.U32(face) || face >= faces) return false;
  strike.face = face;
  if (!in.I32(strike.emHeight, 1, kMaxEmHeight) || !in.Flag(strike.bold) || !in.Flag(strike.italic) ||
      !ReadMetrics(in, strike, strike.metrics)) {
    return false;
  }
  std::uint32_t count = 0;
  // Subtracting cannot wrap, since the running total never passes kMaxGlyphs: after 262000 glyphs,
  // 144 more are accepted. The count reserves no memory, so a false one merely runs into the end
  // of the data.
  if (!in.U32(count) || count > kMaxGlyphs - glyphsSoFar) return false;
  glyphsSoFar += count;
  std::uint32_t previous = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t cp = 0;
    // Ascending, each once: the writer sorts, and a duplicate would be a doubt.
    if (!in.U32(cp) || cp > kMaxCodePoint || (i > 0 && cp <= previous)) return false;
    previous = cp;
    Glyph glyph;
    if (!ReadGlyph(in, glyph)) return false;
    strike.glyphs.emplace(static_cast<char32_t>(cp), std::move(glyph));
  }
  return true;
}

}  // namespace

// Writes the header in the order ParseGlyphStore expects. String lengths are not checked here, but
// a path over kMaxPath or an environment over kMaxEnvironment makes the result unreadable.
CGlyphStoreWriter::CGlyphStoreWriter(const FileStamp& program, const std::string& library,
                                     const FileStamp& libraryStamp, const std::string& environment)
    : m_bytes(kMagic, kMagic + sizeof kMagic) {
  PutU32(m_bytes, kVersion);
  PutStamp(m_bytes, program);
  PutString(m_bytes, library);
  PutStamp(m_bytes, libraryStamp);
  PutString(m_bytes, environment);
}

std::size_t CGlyphStoreWriter::AddFace(const StoredFace& face) {
  PutU8(m_bytes, kFaceTag);
  PutString(m_bytes, face.path);
  PutI32(m_bytes, face.index);
  PutStamp(m_bytes, face.stamp);
  const FaceFacts& f = face.facts;
  for (int v : {f.unitsPerEm, f.cellHeight, f.winAscent, f.winDescent, f.avgCharWidth}) PutI32(m_bytes, v);
  PutU8(m_bytes, f.hasHorizontalHeader ? 1 : 0);
  for (int v : {f.lineGap, f.ascender, f.descender, f.maxAdvanceWidth}) PutI32(m_bytes, v);
  // The position of this face, which AddStrike takes as `face`.
  return m_faces++;
}

void CGlyphStoreWriter::AddStrike(std::size_t face, int emHeight, bool bold, bool italic, const FontMetrics& metrics,
                                  const std::unordered_map<char32_t, Glyph>& glyphs) {
  PutU8(m_bytes, kStrikeTag);
  PutU32(m_bytes, static_cast<std::uint32_t>(face));
  PutI32(m_bytes, emHeight);
  PutU8(m_bytes, bold ? 1 : 0);
  PutU8(m_bytes, italic ? 1 : 0);
  PutMetrics(m_bytes, metrics);
  std::vector<char32_t> codePoints;
  codePoints.reserve(glyphs.size());
  for (const auto& entry : glyphs) codePoints.push_back(entry.first);
  // The map has no fixed order. Sorting gives the parser the ascending code points it insists on,
  // and makes equal contents give equal bytes.
  std::sort(codePoints.begin(), codePoints.end());
  PutU32(m_bytes, static_cast<std::uint32_t>(codePoints.size()));
  for (char32_t cp : codePoints) {
    const Glyph& g = glyphs.at(cp);
    PutU32(m_bytes, static_cast<std::uint32_t>(cp));
    PutU16(m_bytes, g.width);
    PutU16(m_bytes, g.height);
    PutI32(m_bytes, g.left);
    PutI32(m_bytes, g.top);
    PutI32(m_bytes, g.advance);
    // The coverage must hold exactly width * height bytes; any other size would shift everything
    // read after it.
    m_bytes.insert(m_bytes.end(), g.coverage.begin(), g.coverage.end());
  }
}

std::vector<std::uint8_t> CGlyphStoreWriter::Finish() {
  // Written before the sum is taken, so the checksum covers the end tag too.
  PutU8(m_bytes, kEndTag);
  const std::uint64_t sum = Checksum(m_bytes.data(), m_bytes.size());
  PutU64(m_bytes, sum);
  // A member is not moved by a plain return. The buffer leaves with the result, so the writer is
  // spent after this call.
  return std::move(m_bytes);
}

std::vector<std::uint8_t> EncodeGlyphStore(const GlyphStoreContents& c) {
  CGlyphStoreWriter writer(c.program, c.library, c.libraryStamp, c.environment);
  for (const StoredFace& face : c.faces) writer.AddFace(face);
  // Faces were added in their order in `c`, so each s.face still names the right one.
  for (const StoredStrike& s : c.strikes) writer.AddStrike(s.face, s.emHeight, s.bold, s.italic, s.metrics, s.glyphs);
  return writer.Finish();
}

bool DecodeGlyphStore(const std::uint8_t* data, std::size_t size, GlyphStoreContents& out) {
  // Also keeps size - 8 from wrapping around.
  if (size < 8) return false;
  CReader trailer(data + size - 8, 8);
  std::uint64_t sum = 0;
  // The sum is compared first, so a damaged block is turned down before parsing and `out` stays
  // untouched.
  return trailer.U64(sum) && sum == Checksum(data, size - 8) && ParseGlyphStore(data, size - 8, out);
}

bool ParseGlyphStore(const std::uint8_t* data, std::size_t size, GlyphStoreContents& out) {
  // Whatever `out` held is dropped. A later failure can leave it partly filled, so it counts only
  // when the result is true.
  out = GlyphStoreContents();
  CReader in(data, size);
  char magic[sizeof kMagic];
  std::uint32_t version = 0;
  // Stamps and names are only read here, not compared with the files of the running system; the
  // caller finds them in `out`.
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.U32(version) ||
      version != kVersion || !ReadStamp(in, out.program) || !in.String(kMaxPath, out.library) ||
      !ReadStamp(in, out.libraryStamp) || !in.String(kMaxEnvironment, out.environment)) {
    return false;
  }
  std::set<std::pair<std::string, int>> faceKeys;
  std::set<std::tuple<std::size_t, int, bool, bool>> strikeKeys;
  std::size_t glyphs = 0;
  for (;;) {
    std::uint8_t tag = 0;
    // Running out of data before the end tag is a failure, so a block cut between two records does
    // not pass.
    if (!in.Bytes(&tag, 1)) return false;
    // Bytes after the end tag spoil the block.
    if (tag == kEndTag) return in.AtEnd();
    if (tag == kFaceTag) {
      StoredFace face;
      // The same path with another index is a different face; the same pair twice is refused.
      if (out.faces.size() >= kMaxFaces || !ReadFace(in, face) || !faceKeys.emplace(face.path, face.index).second) {
        return false;
      }
      out.faces.push_back(std::move(face));
    } else if (tag == kStrikeTag) {
      StoredStrike strike;
      // The total in `glyphs` carries over from strike to strike. Face, em height, bold and italic
      // together may appear once.
      if (out.strikes.size() >= kMaxStrikes || !ReadStrike(in, out.faces.size(), glyphs, strike) ||
          !strikeKeys.emplace(strike.face, strike.emHeight, strike.bold, strike.italic).second) {
        return false;
      }
      out.strikes.push_back(std::move(strike));
    } else {
      return false;
    }
  }
}

}  // namespace platform
