#pragma once
// Plays a stage down to one piece for the screenshot tool: a search over the board as it
// stands, and where to double-click for each jump.

#include <vector>

#include "board/PieceBoard.h"

namespace screens {

struct Jump {
  int col, row;    // the piece that jumps
  int dCol, dRow;  // one step the way it goes
};

// The jumps that leave one piece, in order; empty when there is no such way.
std::vector<Jump> SolveStage(const CPieceBoard& board);

// A point of the jumping piece's cell in the third that points the way.
POINT JumpPoint(const CPieceBoard& board, const Jump& jump);

int CountPieces(const CPieceBoard& board);

}  // namespace screens
