#include "platform/ui/DialogTemplate.h"

#include "platform/core/Resources.h"

namespace platform {

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialog) {
  // The resource bytes are the template object itself; it is static data of the program.
  RegisterResource(ResourceType::Dialog, id, std::as_bytes(std::span(&dialog, 1)));
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  const auto bytes = FindResource(ResourceType::Dialog, id);
  if (bytes.size() != sizeof(DialogTemplate)) return nullptr;
  return reinterpret_cast<const DialogTemplate*>(bytes.data());
}

}  // namespace platform
