// Writes the code page 932 tables the game's Linux build carries, asked of the system's own
// converter once, at build time: every character of one or two bytes decoded, and every
// code point encoded that reads back as itself. A start of the game then converts text
// without loading a conversion module on each of its threads.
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

// The bytes (one or two, as a number: 0x41, 0x8AAE) the converter gives for cp, or 0.
std::uint32_t Encode(iconv_t cd, std::uint32_t cp) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF), static_cast<char>((cp >> 16) & 0xFF),
                static_cast<char>(cp >> 24)};
  char* inPtr = in;
  std::size_t inLeft = sizeof(in);
  unsigned char out[8] = {};
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof(out);
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  const std::size_t length = sizeof(out) - outLeft;
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || length == 0 || length > 2) return 0;
  return length == 1 ? out[0] : (static_cast<std::uint32_t>(out[0]) << 8) | out[1];
}

template <typename T>
void WriteTable(std::FILE* file, const char* type, const char* name, const std::vector<T>& table, int perLine) {
  std::fprintf(file, "constexpr %s %s[%zu] = {", type, name, table.size());
  const int digits = static_cast<int>(sizeof(T) * 2);
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::fprintf(file, "%s0x%0*lX,", i % static_cast<std::size_t>(perLine) == 0 ? "\n    " : " ", digits,
                 static_cast<unsigned long>(table[i]));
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

  // Encoding: each code point of the basic plane that the converter spells in bytes which
  // decode back to it. The converter also gives near matches (U+00A5 as 5C, U+301C as
  // 8160), which would come back as another character; those stay out, as the system's
  // conversion without best fit leaves them out on Windows.
  iconv_t encoder = iconv_open("CP932", "UTF-32LE");
  if (encoder == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "%s: the system has no CP932 converter\n", argv[0]);
    return 1;
  }
  auto decoded = [&](std::uint32_t code) -> std::uint32_t {
    if (code < 0x100) return single[code];
    const unsigned lead = code >> 8;
    const std::size_t index = lead <= 0x9F ? lead - 0x81 : 0x9F - 0x81 + 1 + (lead - 0xE0);
    return pairs[index * 256 + (code & 0xFF)];
  };
  std::vector<std::uint32_t> encode;  // code point << 16 | bytes, by code point
  for (std::uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == kReplacement) continue;
    const std::uint32_t code = Encode(encoder, cp);
    if (code == 0 || (code > 0xFF && !IsLead(code >> 8))) continue;
    if (decoded(code) == cp) encode.push_back((cp << 16) | code);
  }
  iconv_close(encoder);
  if (encode.empty()) {
    std::fprintf(stderr, "%s: the converter encodes nothing\n", argv[0]);
    return 1;
  }
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(file, "// Made at build time by cp932-table-maker from the system's converter.\n");
  WriteTable(file, "std::uint16_t", "kSingleByte", single, 12);
  WriteTable(file, "std::uint16_t", "kDoubleByte", pairs, 12);
  WriteTable(file, "std::uint32_t", "kEncoding", encode, 8);
  return std::fclose(file) == 0 ? 0 : 1;
}
