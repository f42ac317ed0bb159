#pragma once
// The Windows backend: each top-level window of the window layer is a real window of the
// system, with the frame, caption and window menu the system draws, owned by the window
// thread (WindowThreadWin32.h). The client area shows the surface the window layer paints.
//
// Implements: real windows with the system's frame; the window menu (the dialog's added
// items go into it and its commands come back as SystemCommand events); a big and a small
// icon; double-clicks judged by the system (ReportsDoubleClicks); mouse, keys, Close,
// Minimized and Restored events; Wake from any thread; the screen's size.
// Does not: send Exposed (the window thread answers WM_PAINT from the pixels last
// presented by itself) or Moved (the system moves the window; GetPosition asks it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Backend.h"

namespace platform::win32 {

class CWin32Window : public IBackendWindow {
 public:
  CWin32Window(std::uint32_t id, int width, int height);
  ~CWin32Window() override;
  CWin32Window(const CWin32Window&) = delete;
  CWin32Window& operator=(const CWin32Window&) = delete;

  std::uint32_t Id() const override { return m_nId; }
  SurfaceView Surface() override;
  void Present(const RECT& rect) override;
  void SetTitle(std::string_view utf8) override;
  void SetIcon(const IconPixels& icon) override { SetIcons(icon, IconPixels{}); }
  void SetIcons(const IconPixels& big, const IconPixels& small) override;
  bool HasWindowMenu() const override { return true; }
  void SetWindowMenu(const std::vector<WindowMenuItem>& added) override;
  void OpenWindowMenu() override;
  void Show(bool visible) override;
  void Raise() override;
  void Minimize() override;
  void Restore() override;
  POINT GetPosition() const override;
  void SetPosition(POINT screen) override;
  POINT GetCursorScreenPos() const override;

 private:
  std::uint32_t m_nId;
  int m_nWidth;
  int m_nHeight;
  std::vector<std::uint32_t> m_pixels;
};

class CWin32Backend : public IBackend {
 public:
  bool Open(std::string& error) override;
  std::unique_ptr<IBackendWindow> CreateWindow(const WindowDesc& desc) override;
  bool WaitEvent(BackendEvent& event, int timeoutMs) override;
  void Wake() override;
  std::uint32_t Now() const override;
  SIZE ScreenSize() const override;
  bool ReportsDoubleClicks() const override { return true; }
};

}  // namespace platform::win32
