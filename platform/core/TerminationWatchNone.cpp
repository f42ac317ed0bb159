#include "platform/core/TerminationWatch.h"

#include <cstdlib>

// A windowed program gets no such signals; a logoff reaches the window as a message.

namespace platform {

CTerminationWatch::CTerminationWatch(std::function<void(int)> onRequest) : m_onRequest(std::move(onRequest)) {}
CTerminationWatch::~CTerminationWatch() = default;
void CTerminationWatch::Listen() {}
void DieOfSignal(int signal) { std::_Exit(128 + signal); }
CSaveInProgress::CSaveInProgress() = default;
CSaveInProgress::~CSaveInProgress() = default;

}  // namespace platform
