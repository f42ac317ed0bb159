/*
 * Decodes a bitmap header's fields and counts its palette entries, checking lengths only;
 * dimensions, depth and compression are left to the caller.
 */
#include "platform/gdi/DibReader.h"

namespace platform::dib {

bool ReadInfoHeader(const unsigned char* info, std::size_t available, InfoHeader& out) {
  if (info == nullptr || available < kInfoHeaderSize) return false;
  out.size = ReadU32(info);
  // Failing here leaves out.size already overwritten, the other fields untouched.
  if (out.size < kInfoHeaderSize || out.size > available) return false;
  out.width = static_cast<std::int32_t>(ReadU32(info + 4));
  out.height = static_cast<std::int32_t>(ReadU32(info + 8));
  out.bitCount = ReadU16(info + 14);
  out.compression = ReadU32(info + 16);
  out.colorsUsed = ReadU32(info + 32);
  return true;
}

std::size_t PaletteEntries(const InfoHeader& header) {
  if (header.bitCount > 8) return 0;
  const std::uint32_t all = 1u << header.bitCount;
  // At 4 bits, colorsUsed 0 or 20 gives 16, and 10 stays 10.
  return header.colorsUsed == 0 || header.colorsUsed > all ? all : header.colorsUsed;
}

}  // namespace platform::dib
