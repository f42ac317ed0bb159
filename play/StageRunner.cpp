#include "play/StageRunner.h"

#include <climits>

#include "board/StageLayout.h"
#include "platform/core/WindowRegistry.h"
#include "platform/ui/KeptState.h"
#include "settings/Progress.h"

CStageRunner::CStageRunner() = default;

// The worker runs this class's Run: it has to be gone before any part of the runner is.
CStageRunner::~CStageRunner() { StopAndWait(); }

void CStageRunner::SetBoard(CPieceBoard* pBoard) { m_pBoard = pBoard; }

void CStageRunner::SetupStage() { CStageLayout::Setup(m_pBoard, m_nStage); }

void CStageRunner::InvalidateOwner() { ::InvalidateRect(GetOwnerHwnd(), nullptr, TRUE); }

void CStageRunner::Run() {
  if (m_pBoard == nullptr) return;
  // The progress rule applies to the stage that was set up, whatever is written later.
  const int nStage = m_nStage;
  SetupStage();
  InvalidateOwner();

  while (m_pBoard->CountPieces() > 1) CheckPoint();

  CProgress* pProgress = CProgress::Instance();
  if (pProgress != nullptr && pProgress->GetCleared() <= nStage && nStage < INT_MAX) {
    pProgress->SetCleared(nStage + 1);
    platform::KeptStateChanged();
  }

  SetMessage(CString("\x8A\xAE\x90\xAC!!"));  // 完成!!
  InvalidateOwner();
  PauseFor(kCompletionPauseMs);
  SetMessage(CString(""));
  InvalidateOwner();
}
