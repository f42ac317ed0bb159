// Registers the coin pictures and the icons with the module's resources at static
// initialisation, as the executable's resource section would hold them: the window's and
// the About box's icon, IDR_MAINFRAME, and the program file's own icon, IDI_PROGRAM as in
// ringleaper.rc, whose larger sizes serve a desktop that shows the window's icon large.

#include <cstddef>
#include <span>

#include "app/Resource.h"
#include "platform/core/Resources.h"

extern const unsigned char g_resPieceBmp[];
extern const std::size_t g_resPieceBmp_size;
extern const unsigned char g_resPieceMaskBmp[];
extern const std::size_t g_resPieceMaskBmp_size;
extern const unsigned char g_resMainIcon[];
extern const std::size_t g_resMainIcon_size;
extern const unsigned char g_resProgramIcon[];
extern const std::size_t g_resProgramIcon_size;

namespace {

std::span<const std::byte> Bytes(const unsigned char* data, std::size_t size) {
  return std::as_bytes(std::span<const unsigned char>(data, size));
}

const bool g_registered = [] {
  platform::RegisterResource(ResourceType::Bitmap, IDB_PIECE, Bytes(g_resPieceBmp, g_resPieceBmp_size));
  platform::RegisterResource(ResourceType::Bitmap, IDB_PIECE_MASK, Bytes(g_resPieceMaskBmp, g_resPieceMaskBmp_size));
  platform::RegisterResource(ResourceType::GroupIcon, IDR_MAINFRAME, Bytes(g_resMainIcon, g_resMainIcon_size));
  platform::RegisterResource(ResourceType::GroupIcon, IDI_PROGRAM, Bytes(g_resProgramIcon, g_resProgramIcon_size));
  return true;
}();

}  // namespace
