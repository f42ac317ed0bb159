// Feeds arbitrary bytes to the glyph store's reader, both as a whole file (checksum first)
// and as the contents behind it, since the fuzzer seldom forges a checksum. Besides "no
// crash" and no allocation beyond what the input holds: whatever the reader accepts, the
// writer writes back to bytes the reader accepts again, unchanged by a second round.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/GlyphStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::GlyphStoreContents contents;
  platform::DecodeGlyphStore(data, size, contents);
  if (!platform::ParseGlyphStore(data, size, contents)) return 0;
  const std::vector<std::uint8_t> bytes = platform::EncodeGlyphStore(contents);
  platform::GlyphStoreContents again;
  if (!platform::DecodeGlyphStore(bytes.data(), bytes.size(), again)) std::abort();
  if (platform::EncodeGlyphStore(again) != bytes) std::abort();
  return 0;
}
