#pragma once
// Plays one stage on the worker thread: sets the stage up, watches the piece count until
// one piece is left, raises the progress record and shows the completion message for two
// seconds. The jumps themselves come from the user-interface thread straight to the board.

#include <atomic>

#include "board/PieceBoard.h"
#include "play/UiTask.h"

class CStageRunner : public CUiTask {
 public:
  // How long the completion message stays.
  static constexpr DWORD kCompletionPauseMs = 2000;

  CStageRunner();
  ~CStageRunner() override;

  void SetBoard(CPieceBoard* pBoard);
  void Run() override;
  // Clears the board and places the starting pieces of stage m_nStage.
  void SetupStage();

  // Written by the dialog just before each Start, while an earlier worker may still be
  // finishing its completion pause; that worker has long taken its own copy.
  std::atomic<int> m_nStage{0};
  CPieceBoard* m_pBoard = nullptr;

 protected:
  void InvalidateOwner();
};
