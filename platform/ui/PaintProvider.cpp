#include "platform/ui/PaintProvider.h"

#include "platform/gdi/PaintDC.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/Wnd.h"

namespace platform {
namespace {

bool BeginWindowPaint(CWnd* wnd, PaintSurfaceInfo* info) {
  if (wnd == nullptr || info == nullptr) return false;
  CWnd* top = wnd->GetTopLevel();
  CTopLevelFrame* frame = top->GetFrame();
  if (frame == nullptr) return false;
  RECT area{};
  if (frame->IsPainting()) {
    area = frame->PaintRect();
  } else {
    // A paint context outside the paint cycle takes (and so validates) what is dirty now.
    bool erase = false;
    if (frame->TakeDirty(area, erase) && erase) frame->Erase(area);
  }
  POINT origin{0, 0};
  wnd->ClientToScreen(&origin);
  POINT topOrigin{0, 0};
  top->ClientToScreen(&topOrigin);
  origin.x -= topOrigin.x;
  origin.y -= topOrigin.y;
  RECT self;
  wnd->GetClientRect(&self);
  OffsetRect(&self, origin.x, origin.y);
  RECT clip{};
  IntersectRect(&clip, &self, &area);
  info->surface = frame->Window().Surface();
  info->clip = clip;
  info->origin = origin;
  info->rcPaint = clip;
  OffsetRect(&info->rcPaint, -origin.x, -origin.y);
  info->erase = FALSE;  // the paint cycle has erased already
  return true;
}

void EndWindowPaint(CWnd* wnd) {
  if (wnd == nullptr) return;
  CTopLevelFrame* frame = wnd->GetTopLevel()->GetFrame();
  // Inside the paint cycle the cycle presents the pixels once the children are drawn too.
  if (frame == nullptr || frame->IsPainting()) return;
  const SIZE size = frame->ClientSize();
  frame->Window().Present(RECT{0, 0, size.cx, size.cy});
}

}  // namespace

void InstallPaintProvider() { SetPaintTargetProvider(&BeginWindowPaint, &EndWindowPaint); }

}  // namespace platform
