#pragma once
// The part of the main dialog the game paints itself: the board area, the title box, the
// three drawn buttons with their hover state, which screen is up, and the title caption.
// The main dialog writes the button rectangles and the playing flag directly.

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"

class CPanel {
 public:
  CPanel();
  virtual ~CPanel();
  CPanel(const CPanel&) = delete;
  CPanel& operator=(const CPanel&) = delete;

  // Draws the whole panel onto pDC; the piece board draws one screen or the other.
  virtual void Draw(CDC* pDC, CString message) = 0;
  virtual void SetRect(RECT rect);

  void SetCaption(CString text);

  BOOL HitStart(POINT pt) const;
  BOOL HitStop(POINT pt) const;
  BOOL HitExit(POINT pt) const;
  // TRUE when the pointer entered or left at least one drawn button since the last call.
  BOOL UpdateHover(POINT pt);

  // The paint entry: builds the off-screen buffers on first use, draws, copies to pDC.
  void Paint(CDC* pDC, CString message);

  // Drawing routines (display/PanelPaint.cpp).
  void FillBackground(CDC* pDC, COLORREF colour);
  void DrawTitle(CDC* pDC);
  void DrawTitleButtons(CDC* pDC, int pointSize);
  void DrawStopButton(CDC* pDC);
  void DrawMessage(CDC* pDC, CString text, int pointSize, COLORREF textColour, BOOL shadow);

  RECT m_rcBoard{};
  RECT m_rcTitle{};
  RECT m_rcStart{};
  RECT m_rcStop{};
  RECT m_rcExit{};
  BOOL m_bHoverStart = FALSE;
  BOOL m_bHoverStop = FALSE;
  BOOL m_bHoverExit = FALSE;
  BOOL m_bPlaying = FALSE;
  CString m_strCaption;

  // Both buffers are built by the first Paint; nothing asks for a rebuild later, since the
  // rectangles are set once before the first paint.
  BOOL m_bRebuildBoardBuffer = TRUE;
  BOOL m_bRebuildStopBuffer = TRUE;

  // Off-screen buffers in dialog client coordinates: the board buffer covers (0, 0) to the
  // board's bottom-right corner, the Stop buffer (0, 0) to the Stop button's. Each bitmap is
  // selected into its surface.
  CDC m_dcBoardBuffer;
  CDC m_dcStopBuffer;
  CBitmap m_bmBoardBuffer;
  CBitmap m_bmStopBuffer;
};
