#include "board/PieceBoard.h"

// Painting arrives with the drawing layer.
void CPieceBoard::Draw(CDC*, CString) {}

void CPieceBoard::DrawPieces(CDC*) {}
