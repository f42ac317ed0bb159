#include "platform/ui/KeptState.h"

#include "platform/ui/Backend.h"

namespace platform {

void KeptStateChanged() { TheBackend().KeptStateChanged(); }

}  // namespace platform
