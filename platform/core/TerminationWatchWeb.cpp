#include "platform/core/TerminationWatch.h"

#include <cstdlib>

// Nothing sends a page a signal: a tab closes without a word (the page saves as it goes),
// so the watch needs no thread, and the page starts one worker fewer.

namespace platform {

CTerminationWatch::CTerminationWatch(std::function<void(int)> onRequest) : m_onRequest(std::move(onRequest)) {}
CTerminationWatch::~CTerminationWatch() = default;
void CTerminationWatch::Listen() {}
void DieOfSignal(int signal) { std::_Exit(128 + signal); }
CSaveInProgress::CSaveInProgress() = default;
CSaveInProgress::~CSaveInProgress() = default;

}  // namespace platform
