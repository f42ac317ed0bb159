#include "platform/core/TerminationWatch.h"

#include <cstdlib>

// For the systems that send the program no such signals: a windowed Windows program (a
// logoff reaches the window as a message), and a browser page (a tab closes without a word,
// and the page saves as it goes). The watch then needs no thread; in a page that is one
// worker fewer to start.

namespace platform {

CTerminationWatch::CTerminationWatch(std::function<void(int)> onRequest) : m_onRequest(std::move(onRequest)) {}
CTerminationWatch::~CTerminationWatch() = default;
void CTerminationWatch::Listen() {}
void DieOfSignal(int signal) { std::_Exit(128 + signal); }
CSaveInProgress::CSaveInProgress() = default;
CSaveInProgress::~CSaveInProgress() = default;

}  // namespace platform
