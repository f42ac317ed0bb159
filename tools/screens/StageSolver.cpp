/*
 * Solves a stage by depth-first search and turns the resulting jumps into points to click. The
 * board is read once into a 32-bit mask with one bit per cell, and the search works on masks
 * alone, asking the board only which cells are valid. SolveStage returns the jumps in playing
 * order.
 */
#include "tools/screens/StageSolver.h"

#include <bit>
#include <cstdint>
#include <unordered_set>

namespace screens {
namespace {

// Only the directions are used; the zero cells are filled in when a jump is recorded.
constexpr Jump kWays[] = {{0, 0, -1, 0}, {0, 0, 1, 0}, {0, 0, 0, -1}, {0, 0, 0, 1}};

class CSolver {
 public:
  explicit CSolver(const CPieceBoard& board) : m_board(board), m_nSize(board.GetSize()) {}

  // On success jumps holds the whole path; on failure it is left as it came, because each tried
  // jump is popped again.
  bool Solve(std::uint32_t cells, std::vector<Jump>& jumps) {
    if (std::popcount(cells) <= 1) return true;
    // Marked on entry, before the outcome is known. That works because each jump removes a piece,
    // so a position cannot recur further down its own path. It also means a solver serves one
    // search only.
    if (!m_dead.insert(cells).second) return false;
    for (int col = 0; col < m_nSize; ++col) {
      for (int row = 0; row < m_nSize; ++row) {
        if (!Has(cells, col, row)) continue;
        for (Jump way : kWays) {
          const int overCol = col + way.dCol, overRow = row + way.dRow;
          const int toCol = col + 2 * way.dCol, toRow = row + 2 * way.dRow;
          if (!Inside(toCol, toRow) || !Has(cells, overCol, overRow) || Has(cells, toCol, toRow)) continue;
          // Jumping from column 0 over 1 to 2 in row 0 turns mask 011 into 100: two bits cleared,
          // one set.
          const std::uint32_t after = (cells & ~Bit(col, row) & ~Bit(overCol, overRow)) | Bit(toCol, toRow);
          jumps.push_back(Jump{col, row, way.dCol, way.dRow});
          if (Solve(after, jumps)) return true;
          jumps.pop_back();
        }
      }
    }
    return false;
  }

  std::uint32_t Cells() const {
    std::uint32_t cells = 0;
    for (int col = 0; col < m_nSize; ++col) {
      for (int row = 0; row < m_nSize; ++row) {
        if (m_board.GetPiece(col, row) != nullptr) cells |= Bit(col, row);
      }
    }
    return cells;
  }

 private:
  // The shift must stay below 32, so the board can be at most 5 cells a side (highest bit 24).
  std::uint32_t Bit(int col, int row) const { return 1u << (row * m_nSize + col); }
  bool Has(std::uint32_t cells, int col, int row) const { return (cells & Bit(col, row)) != 0; }
  bool Inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < m_nSize && row < m_nSize && m_board.IsValidCell(col, row);
  }

  const CPieceBoard& m_board;
  int m_nSize;
  std::unordered_set<std::uint32_t> m_dead;  // positions known to lead nowhere
};

}  // namespace

// An empty result means either no solution or a board with at most one piece.
std::vector<Jump> SolveStage(const CPieceBoard& board) {
  CSolver solver(board);
  std::vector<Jump> jumps;
  if (!solver.Solve(solver.Cells(), jumps)) jumps.clear();
  return jumps;
}

// The point lies a sixth of the cell in from the edge the jump heads for. In a cell spanning 0 to
// 60, a left jump gives x = 10 and a right jump x = 49.
POINT JumpPoint(const CPieceBoard& board, const Jump& jump) {
  const RECT c = board.GetCellRect(jump.col, jump.row);
  const LONG midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
  const LONG dx = (c.right - c.left) / 6, dy = (c.bottom - c.top) / 6;
  if (jump.dCol < 0) return POINT{c.left + dx, midY};
  if (jump.dCol > 0) return POINT{c.right - 1 - dx, midY};
  if (jump.dRow < 0) return POINT{midX, c.top + dy};
  return POINT{midX, c.bottom - 1 - dy};
}

int CountPieces(const CPieceBoard& board) {
  int n = 0;
  for (int col = 0; col < board.GetSize(); ++col) {
    for (int row = 0; row < board.GetSize(); ++row) n += board.GetPiece(col, row) != nullptr ? 1 : 0;
  }
  return n;
}

}  // namespace screens
