#pragma once
// Click points for a board cell, computed from the board's own cell geometry.

#include "board/PieceBoard.h"

enum class Band { Left, Right, Up, Down, Centre };

// A point inside the cell's band for that direction, on the middle line of the other axis.
// One pixel in from the left and top edges: a cell's first pixel column can belong to the
// cell before it when the board width is not a multiple of 5.
inline POINT PointIn(const CPieceBoard& board, int col, int row, Band band) {
  const RECT c = board.GetCellRect(col, row);
  const LONG cx = (c.left + c.right) / 2;
  const LONG cy = (c.top + c.bottom) / 2;
  switch (band) {
    case Band::Left:
      return POINT{c.left + 1, cy};
    case Band::Right:
      return POINT{c.right - 1, cy};
    case Band::Up:
      return POINT{cx, c.top + 1};
    case Band::Down:
      return POINT{cx, c.bottom - 1};
    case Band::Centre:
      break;
  }
  return POINT{cx, cy};
}

// The band that points from (col, row) toward (dstCol, dstRow).
inline Band BandToward(int col, int row, int dstCol, int dstRow) {
  if (dstCol < col) return Band::Left;
  if (dstCol > col) return Band::Right;
  return dstRow < row ? Band::Up : Band::Down;
}
