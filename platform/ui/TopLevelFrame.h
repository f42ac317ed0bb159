#pragma once
// The part of a top-level window that meets the screen: its backend window and surface, the
// dirty area that any thread may add to, and the minimised state. The paint cycle of the
// user-interface loop takes the dirty area, erases it when asked, lets the window and then
// its visible children paint, and presents the result.

#include <memory>
#include <mutex>

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"

class CWnd;

namespace platform {

class CTopLevelFrame {
 public:
  CTopLevelFrame(CWnd& wnd, std::unique_ptr<IBackendWindow> window, SIZE client, CWnd* owner);
  ~CTopLevelFrame();
  CTopLevelFrame(const CTopLevelFrame&) = delete;
  CTopLevelFrame& operator=(const CTopLevelFrame&) = delete;

  CWnd& Wnd() const { return m_wnd; }
  IBackendWindow& Window() const { return *m_pWindow; }
  CWnd* Owner() const { return m_pOwner; }
  SIZE ClientSize() const { return m_client; }

  // Any thread. `rect` in client pixels, null for the whole client area; clipped to it.
  void AddDirty(const RECT* rect, bool erase);
  // Takes the union of the dirty areas and whether any asked for erasing; false when clean.
  bool TakeDirty(RECT& rect, bool& erase);
  bool IsDirty() const;

  // The full paint cycle for `rect` (client pixels). Called by the loop; also used by
  // UpdateWindow.
  void Paint(const RECT& rect, bool erase);
  // Fills part of the surface with the dialog face colour.
  void Erase(const RECT& rect);
  // While a paint runs: the area being painted (what a paint device context may touch).
  bool IsPainting() const { return m_bPainting; }
  const RECT& PaintRect() const { return m_rcPaint; }

  // Whether a paint has put the window on the screen yet.
  bool HasPresented() const { return m_bPresented; }

  bool IsIconic() const { return m_bIconic; }
  void SetIconic(bool iconic) { m_bIconic = iconic; }

  // Drawn over everything after each paint (the open system menu); null for none.
  void SetOverlay(class CSystemMenuPopup* overlay) { m_pOverlay = overlay; }

 private:
  void PaintChildren(CWnd& parent, POINT origin, const RECT& clip);

  CWnd& m_wnd;
  std::unique_ptr<IBackendWindow> m_pWindow;
  SIZE m_client;
  CWnd* m_pOwner;
  mutable std::mutex m_mutex;
  RECT m_rcDirty{};
  bool m_bDirty = false;
  bool m_bErase = false;
  bool m_bPainting = false;
  RECT m_rcPaint{};
  bool m_bIconic = false;
  bool m_bPresented = false;
  class CSystemMenuPopup* m_pOverlay = nullptr;
};

}  // namespace platform
