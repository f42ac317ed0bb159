#include "platform/core/VersionInfo.h"

#include <atomic>

namespace {
std::atomic<const CVersionRecord*> g_record{nullptr};
}

namespace platform {

void RegisterVersionRecord(const CVersionRecord* record) { g_record.store(record); }

const CVersionRecord* FindVersionRecord() { return g_record.load(); }

}  // namespace platform
