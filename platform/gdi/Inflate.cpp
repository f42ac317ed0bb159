#include "platform/gdi/Inflate.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr int kMaxCodeBits = 15;

// The bits of a deflate stream: least significant first within each byte.
class CBitReader {
 public:
  CBitReader(const unsigned char* data, std::size_t size) : m_pData(data), m_nSize(size) {}

  // The next `count` (0 to 16) bits as a number, the first bit lowest; false past the end.
  bool Take(int count, unsigned& value) {
    while (m_nHeld < count) {
      if (m_nAt == m_nSize) return false;
      m_nBuffer |= static_cast<std::uint32_t>(m_pData[m_nAt++]) << m_nHeld;
      m_nHeld += 8;
    }
    value = m_nBuffer & ((1u << count) - 1);
    m_nBuffer >>= count;
    m_nHeld -= count;
    return true;
  }
  // A stored block and the closing sum start on a byte; Take never holds a whole byte, so
  // what it holds is the rest of the current one.
  void SkipToByte() {
    m_nBuffer = 0;
    m_nHeld = 0;
  }
  // `count` whole bytes, after SkipToByte.
  const unsigned char* TakeBytes(std::size_t count) {
    if (m_nSize - m_nAt < count) return nullptr;
    const unsigned char* bytes = m_pData + m_nAt;
    m_nAt += count;
    return bytes;
  }

 private:
  const unsigned char* m_pData;
  std::size_t m_nSize;
  std::size_t m_nAt = 0;
  std::uint32_t m_nBuffer = 0;
  int m_nHeld = 0;
};

// A canonical Huffman code: how many codes there are of each length, and the symbols in
// the order of their codes.
struct CHuffmanCode {
  std::array<std::uint16_t, kMaxCodeBits + 1> counts{};
  std::array<std::uint16_t, 288> symbols{};
};

// False when the lengths ask for more codes than there are. A code with unused room is
// accepted (a stream with one distance does that); meeting the room fails in Decode.
bool Build(CHuffmanCode& code, const std::uint8_t* lengths, int n) {
  code.counts.fill(0);
  for (int s = 0; s < n; ++s) ++code.counts[lengths[s]];
  code.counts[0] = 0;
  int room = 1;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    room = (room << 1) - code.counts[length];
    if (room < 0) return false;
  }
  std::array<std::uint16_t, kMaxCodeBits + 2> next{};
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    next[length + 1] = static_cast<std::uint16_t>(next[length] + code.counts[length]);
  }
  for (int s = 0; s < n; ++s) {
    if (lengths[s] != 0) code.symbols[next[lengths[s]]++] = static_cast<std::uint16_t>(s);
  }
  return true;
}

// Codes are sent first bit first; all codes of one length are consecutive numbers, after
// those of the shorter lengths.
bool Decode(CBitReader& in, const CHuffmanCode& code, int& symbol) {
  int value = 0, first = 0, index = 0;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    unsigned bit = 0;
    if (!in.Take(1, bit)) return false;
    value |= static_cast<int>(bit);
    const int count = code.counts[length];
    if (value - first < count) {
      symbol = code.symbols[static_cast<std::size_t>(index + value - first)];
      return true;
    }
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return false;
}

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Literals and back references up to the end-of-block code; `out` never grows past `limit`.
bool InflateCodes(CBitReader& in, const CHuffmanCode& literals, const CHuffmanCode& distances,
                  std::vector<unsigned char>& out, std::size_t limit) {
  for (;;) {
    int symbol = 0;
    if (!Decode(in, literals, symbol)) return false;
    if (symbol < 256) {
      if (out.size() == limit) return false;
      out.push_back(static_cast<unsigned char>(symbol));
      continue;
    }
    if (symbol == 256) return true;
    symbol -= 257;
    if (symbol >= 29) return false;
    unsigned extra = 0;
    if (!in.Take(kLengthExtra[symbol], extra)) return false;
    const std::size_t length = kLengthBase[symbol] + extra;
    if (!Decode(in, distances, symbol) || symbol >= 30) return false;
    if (!in.Take(kDistanceExtra[symbol], extra)) return false;
    const std::size_t distance = kDistanceBase[symbol] + extra;
    if (distance > out.size() || length > limit - out.size()) return false;
    // Byte by byte: a reference may overlap what it writes. The output was reserved to the
    // limit, so the source never moves.
    const std::size_t from = out.size() - distance;
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
}

bool InflateStored(CBitReader& in, std::vector<unsigned char>& out, std::size_t limit) {
  in.SkipToByte();
  const unsigned char* header = in.TakeBytes(4);
  if (header == nullptr) return false;
  const unsigned length = header[0] | (header[1] << 8);
  const unsigned complement = header[2] | (header[3] << 8);
  if (length != (~complement & 0xFFFFu) || length > limit - out.size()) return false;
  const unsigned char* bytes = in.TakeBytes(length);
  if (bytes == nullptr) return false;
  out.insert(out.end(), bytes, bytes + length);
  return true;
}

bool InflateFixed(CBitReader& in, std::vector<unsigned char>& out, std::size_t limit) {
  std::array<std::uint8_t, 288 + 30> lengths{};
  for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  for (int s = 288; s < 288 + 30; ++s) lengths[s] = 5;
  CHuffmanCode literals, distances;
  Build(literals, lengths.data(), 288);
  Build(distances, lengths.data() + 288, 30);
  return InflateCodes(in, literals, distances, out, limit);
}

bool InflateDynamic(CBitReader& in, std::vector<unsigned char>& out, std::size_t limit) {
  unsigned literalCount = 0, distanceCount = 0, lengthCodeCount = 0;
  if (!in.Take(5, literalCount) || !in.Take(5, distanceCount) || !in.Take(4, lengthCodeCount)) return false;
  literalCount += 257;
  distanceCount += 1;
  lengthCodeCount += 4;
  if (literalCount > 286 || distanceCount > 30) return false;

  // The code lengths are themselves coded, their own lengths sent in this order.
  constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> lengthCodeLengths{};
  for (unsigned i = 0; i < lengthCodeCount; ++i) {
    unsigned length = 0;
    if (!in.Take(3, length)) return false;
    lengthCodeLengths[kOrder[i]] = static_cast<std::uint8_t>(length);
  }
  CHuffmanCode lengthCode;
  if (!Build(lengthCode, lengthCodeLengths.data(), 19)) return false;

  std::array<std::uint8_t, 286 + 30> lengths{};
  const unsigned total = literalCount + distanceCount;
  for (unsigned i = 0; i < total;) {
    int symbol = 0;
    if (!Decode(in, lengthCode, symbol)) return false;
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    // 16 repeats the previous length 3 to 6 times, 17 and 18 give 3 to 10 and 11 to 138 zeros.
    unsigned repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (i == 0 || !in.Take(2, repeat)) return false;
      value = lengths[i - 1];
      repeat += 3;
    } else if (symbol == 17) {
      if (!in.Take(3, repeat)) return false;
      repeat += 3;
    } else {
      if (!in.Take(7, repeat)) return false;
      repeat += 11;
    }
    if (repeat > total - i) return false;
    for (; repeat > 0; --repeat) lengths[i++] = value;
  }
  if (lengths[256] == 0) return false;  // no end of the block
  CHuffmanCode literals, distances;
  if (!Build(literals, lengths.data(), static_cast<int>(literalCount))) return false;
  if (!Build(distances, lengths.data() + literalCount, static_cast<int>(distanceCount))) return false;
  return InflateCodes(in, literals, distances, out, limit);
}

std::uint32_t Adler32(const std::vector<unsigned char>& bytes) {
  constexpr std::uint32_t kModulus = 65521;
  // The most bytes before the sums could pass 32 bits; a remainder per byte would take as
  // long as the inflation itself.
  constexpr std::size_t kRun = 5552;
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    for (const std::size_t end = std::min(bytes.size(), i + kRun); i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

}  // namespace

std::vector<unsigned char> InflateZlib(const unsigned char* data, std::size_t size, std::size_t expected) {
  // The header: method 8 (deflate) with a window of at most 32 KiB, a check that makes the
  // two bytes a multiple of 31, and no preset dictionary.
  if (data == nullptr || size < 2 + 4) return {};
  const unsigned method = data[0], flags = data[1];
  if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0) return {};
  CBitReader in(data + 2, size - 2);
  std::vector<unsigned char> out;
  out.reserve(expected);
  for (unsigned last = 0; last == 0;) {
    unsigned type = 0;
    if (!in.Take(1, last) || !in.Take(2, type)) return {};
    const bool ok = type == 0   ? InflateStored(in, out, expected)
                    : type == 1 ? InflateFixed(in, out, expected)
                    : type == 2 ? InflateDynamic(in, out, expected)
                                : false;
    if (!ok) return {};
  }
  in.SkipToByte();
  const unsigned char* sum = in.TakeBytes(4);
  if (out.size() != expected || sum == nullptr) return {};
  const std::uint32_t stated = (static_cast<std::uint32_t>(sum[0]) << 24) | (static_cast<std::uint32_t>(sum[1]) << 16) |
                               (static_cast<std::uint32_t>(sum[2]) << 8) | sum[3];
  if (stated != Adler32(out)) return {};
  return out;
}

}  // namespace platform
