#pragma once
// The five starting positions and one way to play each down to a single piece.

#include <ostream>
#include <utility>
#include <vector>

#include "tests/support/BoardTestSupport.h"

struct Jump {
  int fromCol, fromRow, toCol, toRow;
};

struct StageCase {
  int stage;
  std::vector<std::pair<int, int>> cells;
  std::vector<Jump> solution;
};

// Cases print by stage, so test listings stay readable.
inline void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }

inline const StageCase kStages[] = {
    {0, {{1, 0}, {2, 1}, {2, 2}}, {{2, 2, 2, 0}, {1, 0, 3, 0}}},
    {1, {{2, 0}, {2, 1}, {2, 2}, {3, 2}}, {{3, 2, 1, 2}, {2, 0, 2, 2}, {1, 2, 3, 2}}},
    {2,
     {{4, 0}, {4, 1}, {1, 2}, {3, 2}, {0, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}},
     {{4, 0, 4, 2}, {4, 2, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 4}, {0, 4, 2, 4}, {2, 4, 2, 2}, {4, 3, 2, 3}, {2, 3, 2, 1}}},
    {3,
     {{2, 0}, {0, 2}, {1, 2}, {3, 2}, {3, 3}, {4, 3}},
     {{4, 3, 2, 3}, {0, 2, 2, 2}, {2, 3, 2, 1}, {2, 0, 2, 2}, {3, 2, 1, 2}}},
    {4,
     {{2, 0}, {1, 1}, {2, 1}, {3, 2}, {2, 3}, {4, 3}},
     {{2, 0, 2, 2}, {2, 3, 2, 1}, {1, 1, 3, 1}, {3, 1, 3, 3}, {4, 3, 2, 3}}},
};

// Makes one jump by a double-click in the band that points the way.
inline void ClickJump(CPieceBoard& board, const Jump& j) {
  board.TryJump(PointIn(board, j.fromCol, j.fromRow, BandToward(j.fromCol, j.fromRow, j.toCol, j.toRow)));
}
