#include "board/PieceBoard.h"

namespace {

// a * b / c in 64 bits, truncating toward zero like the 32-bit original for every board
// that fits a screen, and without overflow for those that do not.
LONG ScaleDiv(long long a, long long b, long long c) { return static_cast<LONG>((a * b) / c); }

}  // namespace

CPieceBoard::CPieceBoard() : CGridPanel(kSize, kSize) {
  for (auto& slot : m_apPieces) slot.store(nullptr, std::memory_order_relaxed);
}

CPieceBoard::~CPieceBoard() { ClearPieces(); }

BOOL CPieceBoard::IsValidCell(int col, int row) const {
  return (col >= 0 && col < kSize && row >= 0 && row < kSize) ? TRUE : FALSE;
}

CPieceBase* CPieceBoard::GetPiece(int col, int row) const {
  // The painter tests for null only, so an acquire load is all it needs.
  return m_apPieces[SlotOf(col, row)].load(std::memory_order_acquire);
}

void CPieceBoard::PlacePiece(int col, int row) {
  if (!IsValidCell(col, row)) return;
  CSingleLock lock(&m_csBoard, TRUE);
  std::atomic<CPieceBase*>& slot = m_apPieces[SlotOf(col, row)];
  if (slot.load(std::memory_order_relaxed) != nullptr) return;
  slot.store(new CPiece, std::memory_order_release);
}

void CPieceBoard::RemovePiece(int col, int row) {
  if (!IsValidCell(col, row)) return;
  CSingleLock lock(&m_csBoard, TRUE);
  delete m_apPieces[SlotOf(col, row)].exchange(nullptr, std::memory_order_acq_rel);
}

void CPieceBoard::MovePiece(int srcCol, int srcRow, int dstCol, int dstRow) {
  if (!IsValidCell(srcCol, srcRow) || !IsValidCell(dstCol, dstRow)) return;
  CSingleLock lock(&m_csBoard, TRUE);
  std::atomic<CPieceBase*>& target = m_apPieces[SlotOf(dstCol, dstRow)];
  if (target.load(std::memory_order_relaxed) != nullptr) return;
  // Target first: a painter between the two stores sees the piece twice for one frame,
  // never a vanished piece.
  target.store(m_apPieces[SlotOf(srcCol, srcRow)].load(std::memory_order_relaxed), std::memory_order_release);
  m_apPieces[SlotOf(srcCol, srcRow)].store(nullptr, std::memory_order_release);
}

int CPieceBoard::CountPieces() {
  CSingleLock lock(&m_csBoard, TRUE);
  int count = 0;
  for (const auto& slot : m_apPieces) {
    if (slot.load(std::memory_order_relaxed) != nullptr) ++count;
  }
  return count;
}

void CPieceBoard::ClearPieces() {
  CSingleLock lock(&m_csBoard, TRUE);
  for (auto& slot : m_apPieces) delete slot.exchange(nullptr, std::memory_order_acq_rel);
}

RECT CPieceBoard::GetCellRect(int col, int row) const {
  if (!IsValidCell(col, row)) return RECT{};
  const long long width = static_cast<long long>(m_rcBoard.right) - m_rcBoard.left;
  const long long height = static_cast<long long>(m_rcBoard.bottom) - m_rcBoard.top;
  RECT rc;
  rc.left = m_rcBoard.left + ScaleDiv(width, col, kSize);
  rc.top = m_rcBoard.top + ScaleDiv(height, row, kSize);
  rc.right = m_rcBoard.left + ScaleDiv(width, col + 1, kSize);
  rc.bottom = m_rcBoard.top + ScaleDiv(height, row + 1, kSize);
  return rc;
}

// An empty board has no cells: -1 rather than a division by zero.
int CPieceBoard::ColumnFromPoint(POINT pt) const {
  const long long width = static_cast<long long>(m_rcBoard.right) - m_rcBoard.left;
  if (width <= 0) return -1;
  return ScaleDiv(static_cast<long long>(pt.x) - m_rcBoard.left, kSize, width);
}

int CPieceBoard::RowFromPoint(POINT pt) const {
  const long long height = static_cast<long long>(m_rcBoard.bottom) - m_rcBoard.top;
  if (height <= 0) return -1;
  return ScaleDiv(static_cast<long long>(pt.y) - m_rcBoard.top, kSize, height);
}

void CPieceBoard::TryJump(POINT pt) {
  if (!PtInRect(&m_rcBoard, pt)) return;
  const int col = ColumnFromPoint(pt);
  const int row = RowFromPoint(pt);
  if (!IsValidCell(col, row)) return;

  CSingleLock lock(&m_csBoard, TRUE);
  if (GetPiece(col, row) == nullptr) return;

  // The thirds of the hit cell, not of the board.
  const RECT c = GetCellRect(col, row);
  const LONG w3 = (c.right - c.left) / 3;
  const LONG h3 = (c.bottom - c.top) / 3;

  struct Direction {
    bool possible;
    int dc;
    int dr;
  };
  // Left, right, up, down: a corner point takes the horizontal jump when it can.
  const Direction directions[] = {
      {col >= 2 && pt.x < c.left + w3, -1, 0},
      {col <= 2 && pt.x > c.right - w3, +1, 0},
      {row >= 2 && pt.y < c.top + h3, 0, -1},
      {row <= 2 && pt.y > c.bottom - h3, 0, +1},
  };
  for (const Direction& d : directions) {
    if (!d.possible) continue;
    const int midCol = col + d.dc, midRow = row + d.dr;
    const int dstCol = col + 2 * d.dc, dstRow = row + 2 * d.dr;
    if (GetPiece(dstCol, dstRow) == nullptr && GetPiece(midCol, midRow) != nullptr) {
      RemovePiece(midCol, midRow);
      MovePiece(col, row, dstCol, dstRow);
      return;
    }
  }
}
