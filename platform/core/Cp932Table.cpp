/*
 * Decodes by plain lookup in the two included arrays: single bytes index one directly, pairs index
 * the other by lead row and trail column.
 */
#include <cstdint>

#include "platform/core/Cp932.h"
#include "platform/core/Cp932Decode.h"

namespace platform::cp932 {
namespace {

#include "Cp932Table.inc"

// Lead bytes 81-9F come first in the table, then E0-FC.
int LeadIndex(unsigned char lead) {
  if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
  // The first range fills rows 0 to 30, so E0 gets 31 and FC gets 59.
  if (lead >= 0xE0 && lead <= 0xFC) return 0x9F - 0x81 + 1 + (lead - 0xE0);
  return -1;
}

}  // namespace

char32_t DecodeChar(const char* bytes, std::size_t length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (length == 1) return kSingleByte[lead];
  const int index = LeadIndex(lead);
  if (length != 2 || index < 0) return kReplacement;
  // E0 40 reads entry 31 * 256 + 64 = 8000.
  return kDoubleByte[static_cast<std::size_t>(index) * 256 + static_cast<unsigned char>(bytes[1])];
}

}  // namespace platform::cp932
