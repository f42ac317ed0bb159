// Writes the code page 932 decoding table the game's Linux build carries: every character of
// one or two bytes, asked of the system's own converter once, at build time. A start of the
// game then decodes text without loading a conversion module on each of its threads.
//
//   cp932-table-maker <output.inc>

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsLead(unsigned byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The code point of one character, or U+FFFD; exactly what the converter says of it alone.
std::uint32_t Decode(iconv_t cd, const unsigned char* bytes, std::size_t length) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
  char* inPtr = in;
  std::size_t inLeft = length;
  unsigned char out[8] = {};
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof(out);
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof(out) - outLeft < 4) return kReplacement;
  return static_cast<std::uint32_t>(out[0]) | (static_cast<std::uint32_t>(out[1]) << 8) |
         (static_cast<std::uint32_t>(out[2]) << 16) | (static_cast<std::uint32_t>(out[3]) << 24);
}

void WriteTable(std::FILE* file, const char* name, const std::vector<std::uint16_t>& table) {
  std::fprintf(file, "constexpr std::uint16_t %s[%zu] = {", name, table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::fprintf(file, "%s0x%04X,", i % 12 == 0 ? "\n    " : " ", table[i]);
  }
  std::fprintf(file, "\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.inc>\n", argv[0]);
    return 2;
  }
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "%s: the system has no CP932 converter\n", argv[0]);
    return 1;
  }
  std::vector<std::uint16_t> single(256);
  std::vector<std::uint16_t> pairs;  // lead bytes in order, 256 trails each
  bool fits = true;
  auto store = [&fits](std::uint32_t cp) {
    // The whole code page lies in the basic plane; anything else means a converter this
    // table cannot stand for.
    if (cp > 0xFFFF) fits = false;
    return static_cast<std::uint16_t>(cp);
  };
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char bytes[1] = {static_cast<unsigned char>(b)};
    single[b] = store(Decode(cd, bytes, 1));
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!IsLead(lead)) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      pairs.push_back(store(Decode(cd, bytes, 2)));
    }
  }
  iconv_close(cd);
  if (!fits) {
    std::fprintf(stderr, "%s: the converter gives code points beyond U+FFFF\n", argv[0]);
    return 1;
  }
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(file, "// Made at build time by cp932-table-maker from the system's converter.\n");
  WriteTable(file, "kSingleByte", single);
  WriteTable(file, "kDoubleByte", pairs);
  return std::fclose(file) == 0 ? 0 : 1;
}
