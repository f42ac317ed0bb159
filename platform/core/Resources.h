#pragma once
// The module's resources. The classic system finds them in the executable image; here the
// executable registers them at static initialisation (the app's resource tables) and the
// platform layers look them up by type and number.

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/Types.h"

// The classic resource types the game uses.
enum class ResourceType { String, Bitmap, GroupIcon, Dialog };

inline LPCSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id)); }
inline UINT ResourceIdFrom(LPCSTR name) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)); }

// The module handle of the executable; the game passes it around but never looks inside.
HINSTANCE AfxGetResourceHandle();
// The classic lookup by resource name and type; there is only one module.
HINSTANCE AfxFindResourceHandle(LPCSTR name, ResourceType type);

namespace platform {

// Registers one resource. The bytes must stay alive for the life of the process (they are
// static data of the executable). A second registration of the same type and id replaces
// the first, so tests can install resources of their own.
void RegisterResource(ResourceType type, UINT id, std::span<const std::byte> bytes);
void RegisterStringResource(UINT id, std::string_view text);
void UnregisterResource(ResourceType type, UINT id);

// The bytes of a resource, empty when there is none.
std::span<const std::byte> FindResource(ResourceType type, UINT id);
std::string_view FindStringResource(UINT id);

}  // namespace platform
