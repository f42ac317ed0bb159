#pragma once
// The game itself: 5 x 5 cells, each empty or holding a piece, the jump rule, and the
// geometry that turns a client point into a cell and a direction.
//
// Two threads share the board. The user-interface thread jumps and paints; the stage worker
// sets a stage up and counts. One board lock spans a whole jump, a whole count and a whole
// set-up (take GetLock() around ClearPieces + PlacePiece), so a count never sees a half-made
// jump and a double-click never meets a half-made set-up. Painting reads the slots without
// the lock and never touches a piece object, hence the atomic slots.

#include <atomic>

#include "board/Piece.h"
#include "display/GridPanel.h"
#include "platform/core/CriticalSection.h"
#include "platform/core/Types.h"

class CPieceBoard : public CGridPanel {
 public:
  static constexpr int kSize = 5;

  CPieceBoard();
  ~CPieceBoard() override;

  // Title screen or play screen (board/PieceBoardPaint.cpp).
  void Draw(CDC* pDC, CString message) override;
  void DrawPieces(CDC* pDC);

  BOOL IsValidCell(int col, int row) const;
  // The caller passes a valid cell; null for an empty one.
  CPieceBase* GetPiece(int col, int row) const;
  int GetSize() const { return kSize; }

  void PlacePiece(int col, int row);
  void RemovePiece(int col, int row);
  void MovePiece(int srcCol, int srcRow, int dstCol, int dstRow);
  int CountPieces();
  void ClearPieces();

  RECT GetCellRect(int col, int row) const;
  // Only for points inside the board rectangle.
  int ColumnFromPoint(POINT pt) const;
  int RowFromPoint(POINT pt) const;

  // The response to a double-click: at most one jump.
  void TryJump(POINT pt);

  // Re-entrant; held by every operation above that changes or counts the slots.
  CCriticalSection* GetLock() { return &m_csBoard; }

 protected:
  static int SlotOf(int col, int row) { return col * kSize + row; }

  // Cell (col, row) lives in slot col * 5 + row: a column's cells are neighbours.
  std::atomic<CPieceBase*> m_apPieces[kSize * kSize];
  CCriticalSection m_csBoard;
};
