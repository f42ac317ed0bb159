#include "platform/ui/Static.h"

#include "platform/gdi/DC.h"
#include "platform/ui/ClassicLook.h"
#include "platform/ui/PaintTarget.h"

HICON CStatic::SetIcon(HICON icon) {
  HICON old = m_hIcon;
  m_hIcon = icon;
  if (icon != nullptr) {
    // An icon control takes the size of the icon, as the classic control does.
    const RECT placed = GetPlacement();
    MoveWindow(placed.left, placed.top, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), TRUE);
  } else {
    InvalidateRect(nullptr, TRUE);
  }
  return old;
}

void CStatic::PaintSelf(const platform::PaintTarget& target) {
  RECT rc;
  GetClientRect(&rc);
  if (IsIcon()) {
    if (m_hIcon == nullptr) return;
    CDC dc;
    if (dc.AttachSurface(target.surface, target.clip, target.origin)) dc.DrawIcon(0, 0, m_hIcon);
    return;
  }
  platform::CClassicLook look(target);
  if ((GetStyle() & WS_BORDER) != 0) {
    look.HLine(rc.left, rc.right, rc.top, platform::kTextColour);
    look.HLine(rc.left, rc.right, rc.bottom - 1, platform::kTextColour);
    look.VLine(rc.left, rc.top, rc.bottom, platform::kTextColour);
    look.VLine(rc.right - 1, rc.top, rc.bottom, platform::kTextColour);
  }
  // Static text breaks between words when it does not fit on one line, as the classic
  // control does.
  UINT format = platform::kTextLeft | platform::kTextWrap;
  if ((GetStyle() & SS_TYPEMASK) == SS_CENTER) format = platform::kTextCentre;
  if ((GetStyle() & SS_NOPREFIX) != 0) format |= platform::kTextNoPrefix;
  platform::DrawControlText(target, rc, m_strText.View(), format, !IsWindowEnabled());
}
