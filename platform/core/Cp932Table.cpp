/*
 * Converts single characters by table alone: decoding indexes an array with the byte values, while
 * encoding does a binary search over entries sorted by code point, each holding its bytes in the
 * low half.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/core/Cp932.h"
#include "platform/core/Cp932Decode.h"

namespace platform::cp932 {
namespace {

#include "Cp932Table.inc"

// Lead bytes 81-9F come first in the table, then E0-FC.
int LeadIndex(unsigned char lead) {
  if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
  // E0 follows straight after 9F, at row 31, and FC takes row 59.
  if (lead >= 0xE0 && lead <= 0xFC) return 0x9F - 0x81 + 1 + (lead - 0xE0);
  return -1;
}

}  // namespace

char32_t DecodeChar(const char* bytes, std::size_t length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (length == 1) return kSingleByte[lead];
  const int index = LeadIndex(lead);
  if (length != 2 || index < 0) return kReplacement;
  return kDoubleByte[static_cast<std::size_t>(index) * 256 + static_cast<unsigned char>(bytes[1])];
}

std::size_t EncodeChar(char32_t cp, char bytes[2]) {
  if (cp < 0x80) {
    bytes[0] = static_cast<char>(cp);
    return 1;
  }
  // The shift below would drop the high bits, and U+1F600 would be looked up as U+F600.
  if (cp > 0xFFFF) return 0;
  // With the low half zero, the search stops at cp's entry whatever bytes it holds.
  const std::uint32_t key = static_cast<std::uint32_t>(cp) << 16;
  const auto* found = std::lower_bound(std::begin(kEncoding), std::end(kEncoding), key);
  if (found == std::end(kEncoding) || (*found >> 16) != cp) return 0;
  const std::uint32_t code = *found & 0xFFFF;
  if (code <= 0xFF) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  bytes[0] = static_cast<char>(code >> 8);
  bytes[1] = static_cast<char>(code & 0xFF);
  return 2;
}

}  // namespace platform::cp932
