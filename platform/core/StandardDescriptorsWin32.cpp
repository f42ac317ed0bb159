#include "platform/core/StandardDescriptors.h"

// A windowed program on Windows starts without standard descriptors of the C runtime's
// kind to land on, so there is nothing to put right.

namespace platform {
void EnsureStandardDescriptors() {}
}  // namespace platform
