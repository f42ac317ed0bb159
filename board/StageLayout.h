#pragma once
// The five starting positions, and the set-up that puts one of them on the board.

#include <span>

#include "board/PieceBoard.h"

struct STAGECELL {
  int nCol;
  int nRow;
};

class CStageLayout {
 public:
  static constexpr int kStageCount = 5;

  // The starting cells of a stage in placement order; none for an index outside 0 to 4.
  static std::span<const STAGECELL> GetCells(int stage);

  // Empties the board and places the stage's pieces, all under the board lock, so a
  // double-click never lands on a half-made position.
  static void Setup(CPieceBoard* board, int stage);
};
