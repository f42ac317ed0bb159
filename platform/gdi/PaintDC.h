#pragma once
// The window's paint surface for one WM_PAINT. The drawing layer knows nothing of windows:
// the window layer installs a provider once, and every CPaintDC asks it where to draw.
//
// begin(pWnd, &info) fills in the window's surface, the area that may be painted (surface
// pixels; the window's rectangle within its invalid area), where the window's client (0, 0)
// lies on the surface, the invalid area in client coordinates and whether the background
// was to be erased; it returns false when the window cannot paint (then the CPaintDC draws
// nothing). end(pWnd) runs when the CPaintDC ends, after its surface is let go, and
// validates the window and presents the pixels. Without a provider a CPaintDC draws nothing.

#include <functional>

#include "platform/gdi/DC.h"

class CWnd;

namespace platform {

struct PaintSurfaceInfo {
  Surface surface;
  RECT clip{};     // surface pixels
  POINT origin{};  // client (0, 0) on the surface
  RECT rcPaint{};  // client coordinates
  BOOL erase = FALSE;
};

using PaintBeginFn = std::function<bool(CWnd*, PaintSurfaceInfo*)>;
using PaintEndFn = std::function<void(CWnd*)>;

// Call once at start-up, before any window paints; not meant to change while painting.
void SetPaintTargetProvider(PaintBeginFn begin, PaintEndFn end);

}  // namespace platform

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  CWnd* m_pWnd;
  bool m_bBegun = false;
};
