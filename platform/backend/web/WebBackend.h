#pragma once
// The backend of a browser page (Emscripten). main runs on a worker, so the window layer's
// loops wait for events as on the desktop; the page's own thread owns the canvases
// (WebPage.js) and hands input over through a queue here, and each Present copies the
// changed part of a window's surface onto its canvas while the worker waits.
//
// Implements: each window a canvas (an owned window, the About box, in a box of its own
// over its owner, with its caption and a close box); the main window's caption as the
// page's title and its icon as the page's; mouse moves, presses and releases in surface
// pixels (double-clicks are judged by the window layer with the desktop's 500 ms); the keys
// the dialogs use, Alt+F4 where the browser lets it through; a right-click that opens the
// window layer's window menu, the browser's own menu kept off the canvases; a whole-number
// scale from devicePixelRatio, every pixel an exact n x n block of the screen's; Exposed
// when that scale changes. A page may go at any moment without an exit: the application
// saves what a closed tab would lose (CWinApp::SaveAllModified) when the page is hidden and
// when the program says that state changed (KeptStateChanged).
// Does not: minimise, move the main window (the page keeps it centred), or send Moved or
// SystemCommand.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/QueuedEvents.h"

namespace platform::web {

class CWebWindow : public IBackendWindow {
 public:
  CWebWindow(std::uint32_t id, const WindowDesc& desc);
  ~CWebWindow() override;
  CWebWindow(const CWebWindow&) = delete;
  CWebWindow& operator=(const CWebWindow&) = delete;

  std::uint32_t Id() const override { return m_nId; }
  SurfaceView Surface() override;
  void Present(const RECT& rect) override;
  void SetTitle(std::string_view utf8) override;
  void SetIcon(const IconPixels& icon) override;
  void Show(bool visible) override;
  void Raise() override {}
  void Minimize() override {}
  void Restore() override {}
  POINT GetPosition() const override { return m_ptPosition; }
  void SetPosition(POINT screen) override;
  POINT GetCursorScreenPos() const override;

 private:
  std::uint32_t m_nId;
  int m_nWidth;
  int m_nHeight;
  std::vector<std::uint32_t> m_pixels;
  std::vector<std::uint32_t> m_rgba;  // the presented part as the canvas takes it
  POINT m_ptPosition{};
};

class CWebBackend : public IBackend {
 public:
  bool Open(std::string& error) override;
  std::unique_ptr<IBackendWindow> CreateWindow(const WindowDesc& desc) override;
  bool WaitEvent(BackendEvent& event, int timeoutMs) override;
  void Wake() override;
  void KeptStateChanged() override;
  std::uint32_t Now() const override;
  SIZE ScreenSize() const override;
  DoubleClickSettings DoubleClick() const override { return DoubleClickSettings{}; }

  // From the page's thread.
  void Push(const BackendEvent& event);
  void PageHidden();

  // Where the pointer was last seen, in screen pixels.
  POINT Cursor() const;
  void Place(std::uint32_t window, POINT screen);
  void Forget(std::uint32_t window);

 private:
  void SaveIfAsked();

  mutable std::mutex m_mutex;
  std::condition_variable m_woken;
  CQueuedEvents m_queue;
  bool m_bSave = false;
  POINT m_ptCursor{};
  std::map<std::uint32_t, POINT> m_positions;
  std::uint32_t m_nNextId = 1;
};

CWebBackend& Page();

}  // namespace platform::web
