// The panel's paint entry and the drawing routines of the title screen and the Stop button.

#include "display/DcPainter.h"
#include "display/GameColours.h"
#include "display/Panel.h"

namespace {

constexpr int kTitlePointSize = 400;
constexpr int kStopPointSize = 200;

// Drops what a buffer holds and gives it a fresh bitmap of width x height, selected in.
void RebuildBuffer(CDC* pDC, CDC& dcBuffer, CBitmap& bmBuffer, int width, int height) {
  bmBuffer.DeleteObject();
  bmBuffer.Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), width, height));
  dcBuffer.DeleteDC();
  dcBuffer.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
  dcBuffer.SelectObject(&bmBuffer);
}

}  // namespace

void CPanel::Paint(CDC* pDC, CString message) {
  if (pDC == nullptr) return;
  if (m_bRebuildBoardBuffer) {
    RebuildBuffer(pDC, m_dcBoardBuffer, m_bmBoardBuffer, m_rcBoard.right, m_rcBoard.bottom);
    m_bRebuildBoardBuffer = FALSE;
  }
  if (m_bRebuildStopBuffer) {
    RebuildBuffer(pDC, m_dcStopBuffer, m_bmStopBuffer, m_rcStop.right, m_rcStop.bottom);
    m_bRebuildStopBuffer = FALSE;
  }

  // The whole screen is composed off-screen and reaches the window in one copy per buffer,
  // so the window never shows a half-drawn board.
  Draw(&m_dcBoardBuffer, message);
  pDC->BitBlt(m_rcBoard.left, m_rcBoard.top, m_rcBoard.right - m_rcBoard.left, m_rcBoard.bottom - m_rcBoard.top,
              &m_dcBoardBuffer, m_rcBoard.left, m_rcBoard.top, SRCCOPY);

  // The Stop button lies outside the board, so it has a buffer of its own; on the title
  // screen its part of the window keeps what the background erase left there.
  if (m_bPlaying == 1) {
    DrawStopButton(&m_dcStopBuffer);
    pDC->BitBlt(m_rcStop.left, m_rcStop.top, m_rcStop.right - m_rcStop.left, m_rcStop.bottom - m_rcStop.top,
                &m_dcStopBuffer, m_rcStop.left, m_rcStop.top, SRCCOPY);
  }
}

void CPanel::FillBackground(CDC* pDC, COLORREF colour) {
  CDcPainter painter(pDC, 0);
  painter.DrawFramedRect(m_rcBoard, colour, colour);
}

void CPanel::DrawTitle(CDC* pDC) {
  CDcPainter painter(pDC, 0);
  painter.DrawFramedRect(m_rcTitle, kGameFrameGrey, kGameDarkGrey);
  painter.DrawLabel(m_rcTitle, m_strCaption, kTitlePointSize, kGameRed);
}

void CPanel::DrawTitleButtons(CDC* pDC, int pointSize) {
  CDcPainter painter(pDC, 0);
  painter.DrawFramedRect(m_rcStart, kGameFrameGrey, m_bHoverStart ? kGameRed : kGameDarkGrey);
  painter.DrawLabel(m_rcStart, "Start", pointSize, kGameBlue);
  painter.DrawFramedRect(m_rcExit, kGameFrameGrey, m_bHoverExit ? kGameRed : kGameDarkGrey);
  painter.DrawLabel(m_rcExit, "Exit", pointSize, kGameBlue);
}

void CPanel::DrawStopButton(CDC* pDC) {
  CDcPainter painter(pDC, 0);
  painter.DrawFramedRect(m_rcStop, kGameDarkGrey, m_bHoverStop ? kGameRed : kGameDarkGrey);
  painter.DrawLabel(m_rcStop, "Stop", kStopPointSize, kGameYellow);
}

void CPanel::DrawMessage(CDC* pDC, CString text, int pointSize, COLORREF textColour, BOOL shadow) {
  CDcPainter painter(pDC, 0);
  if (shadow) {
    RECT rcShadow = m_rcBoard;
    OffsetRect(&rcShadow, 3, 3);
    painter.DrawLabel(rcShadow, text, pointSize, kGameDarkGrey);
  }
  painter.DrawLabel(m_rcBoard, text, pointSize, textColour);
}
