// The two screens of the board and the coin pictures of the pieces.

#include "board/PieceBitmapIds.h"
#include "board/PieceBoard.h"
#include "display/GameColours.h"
#include "platform/core/Resources.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

void CPieceBoard::Draw(CDC* pDC, CString message) {
  constexpr int kButtonPointSize = 200;
  constexpr int kMessagePointSize = 300;

  FillBackground(pDC, kGameBlack);
  if (m_bPlaying == 0) {
    DrawTitle(pDC);
    DrawTitleButtons(pDC, kButtonPointSize);
    return;
  }
  DrawGrid(pDC, kGameBlack);
  DrawPieces(pDC);
  // Below the board, so outside this buffer; Paint draws the visible Stop button itself.
  DrawStopButton(pDC);
  DrawMessage(pDC, message, kMessagePointSize, kGameYellow, 1);
}

void CPieceBoard::DrawPieces(CDC* pDC) {
  if (pDC == nullptr) return;
  CBitmap bmPiece;
  CBitmap bmMask;
  bmPiece.Attach(::LoadBitmapA(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_PIECE), ResourceType::Bitmap),
                               MAKEINTRESOURCE(IDB_PIECE)));
  bmMask.Attach(::LoadBitmapA(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_PIECE_MASK), ResourceType::Bitmap),
                              MAKEINTRESOURCE(IDB_PIECE_MASK)));

  CDC dcImage;
  CDC dcMask;
  dcImage.CreateCompatibleDC(pDC);
  dcMask.CreateCompatibleDC(pDC);
  CBitmap* pOldImage = dcImage.SelectObject(&bmPiece);
  CBitmap* pOldMask = dcMask.SelectObject(&bmMask);

  // Both pictures are cut to the coin's size: the mask is drawn the same size as the coin.
  BITMAP bm{};
  bmPiece.GetObject(static_cast<int>(sizeof(bm)), &bm);

  for (int i = 0; i < GetSize(); ++i) {
    for (int j = 0; j < GetSize(); ++j) {
      const RECT rc = GetCellRect(j, i);
      if (GetPiece(j, i) == nullptr) continue;
      // OR with the mask whitens the disc and leaves the cell around it alone; AND with the
      // coin then puts its greys into the disc, and its near-white background keeps the
      // black cell black.
      pDC->StretchBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &dcMask, 0, 0, bm.bmWidth, bm.bmHeight,
                      SRCPAINT);
      pDC->StretchBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &dcImage, 0, 0, bm.bmWidth, bm.bmHeight,
                      SRCAND);
    }
  }

  dcImage.SelectObject(pOldImage);
  dcMask.SelectObject(pOldMask);
  dcImage.DeleteDC();
  bmPiece.DeleteObject();
  dcMask.DeleteDC();
  bmMask.DeleteObject();
}
