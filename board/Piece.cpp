/*
 * Destructors kept out of line; the virtual base one lets pieces be deleted through CPieceBase
 * pointers.
 */
#include "board/Piece.h"

CPieceBase::~CPieceBase() = default;

CPiece::~CPiece() = default;
