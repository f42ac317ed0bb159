#include "board/StageLayout.h"

namespace {

// Diagrams, row 0 at the top, columns left to right (● a piece):
//   stage 1      stage 2      stage 3      stage 4      stage 5
//   · ● · · ·    · · ● · ·    · · · · ●    · · ● · ·    · · ● · ·
//   · · ● · ·    · · ● · ·    · · · · ●    · · · · ·    · ● ● · ·
//   · · ● · ·    · · ● ● ·    · ● · ● ·    ● ● · ● ·    · · · ● ·
//   · · · · ·    · · · · ·    ● · ● ● ●    · · · ● ●    · · ● · ●
//   · · · · ·    · · · · ·    · ● · · ·    · · · · ·    · · · · ·
constexpr STAGECELL kStage1[] = {{1, 0}, {2, 1}, {2, 2}};
constexpr STAGECELL kStage2[] = {{2, 0}, {2, 1}, {2, 2}, {3, 2}};
constexpr STAGECELL kStage3[] = {{4, 0}, {4, 1}, {1, 2}, {3, 2}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}};
constexpr STAGECELL kStage4[] = {{2, 0}, {0, 2}, {1, 2}, {3, 2}, {3, 3}, {4, 3}};
constexpr STAGECELL kStage5[] = {{2, 0}, {1, 1}, {2, 1}, {3, 2}, {2, 3}, {4, 3}};

constexpr std::span<const STAGECELL> kStages[CStageLayout::kStageCount] = {kStage1, kStage2, kStage3, kStage4, kStage5};

}  // namespace

std::span<const STAGECELL> CStageLayout::GetCells(int stage) {
  // One unsigned comparison: a negative index is out of range too.
  if (static_cast<unsigned>(stage) > static_cast<unsigned>(kStageCount - 1)) return {};
  return kStages[stage];
}

void CStageLayout::Setup(CPieceBoard* board, int stage) {
  if (board == nullptr) return;
  CSingleLock lock(board->GetLock(), TRUE);
  board->ClearPieces();
  for (const STAGECELL& cell : GetCells(stage)) board->PlacePiece(cell.nCol, cell.nRow);
}
