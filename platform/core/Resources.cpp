#include "platform/core/Resources.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::pair<ResourceType, UINT>, std::span<const std::byte>> entries;
};

Registry& TheRegistry() {
  static Registry registry;  // built on first use, so static initialisers can register
  return registry;
}

struct ModuleToken {};
ModuleToken g_module;

}  // namespace

HINSTANCE AfxGetResourceHandle() { return reinterpret_cast<HINSTANCE>(&g_module); }
HINSTANCE AfxFindResourceHandle(LPCSTR, ResourceType) { return AfxGetResourceHandle(); }

namespace platform {

void RegisterResource(ResourceType type, UINT id, std::span<const std::byte> bytes) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.entries[{type, id}] = bytes;
}

void RegisterStringResource(UINT id, std::string_view text) {
  RegisterResource(ResourceType::String, id, std::as_bytes(std::span(text.data(), text.size())));
}

void UnregisterResource(ResourceType type, UINT id) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.entries.erase({type, id});
}

std::span<const std::byte> FindResource(ResourceType type, UINT id) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const auto it = r.entries.find({type, id});
  return it == r.entries.end() ? std::span<const std::byte>() : it->second;
}

std::string_view FindStringResource(UINT id) {
  const auto bytes = FindResource(ResourceType::String, id);
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace platform
