#pragma once
// A piece on the board. It has no position of its own: the board slot that holds it is its
// position, and an empty cell is a null slot.

class CPieceBase {
 public:
  CPieceBase() = default;
  virtual ~CPieceBase();
  CPieceBase(const CPieceBase&) = delete;
  CPieceBase& operator=(const CPieceBase&) = delete;
};

// Every piece the board places is one of these.
class CPiece : public CPieceBase {
 public:
  CPiece() = default;
  ~CPiece() override;
};
