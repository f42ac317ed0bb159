/*
 * Connects CPaintDC to whichever layer supplies paint surfaces, through a pair of callbacks kept
 * behind a mutex. The constructor asks begin for a surface, and the destructor calls end only if
 * begin succeeded.
 */
#include "platform/gdi/PaintDC.h"

#include <mutex>

namespace platform {
namespace {

struct Provider {
  std::mutex lock;
  PaintBeginFn begin;
  PaintEndFn end;
};

// Built on first use, so registering from another static initialiser works.
Provider& TheProvider() {
  static Provider provider;
  return provider;
}

}  // namespace

void SetPaintTargetProvider(PaintBeginFn begin, PaintEndFn end) {
  Provider& p = TheProvider();
  std::lock_guard<std::mutex> guard(p.lock);
  p.begin = std::move(begin);
  p.end = std::move(end);
}

}  // namespace platform

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
  platform::PaintBeginFn begin;
  {
    platform::Provider& p = platform::TheProvider();
    std::lock_guard<std::mutex> guard(p.lock);
    // Copied so the callback runs without the lock, and may itself use the provider without
    // deadlock.
    begin = p.begin;
  }
  platform::PaintSurfaceInfo info;
  if (begin && pWnd != nullptr && begin(pWnd, &info)) {
    m_bBegun = true;
    AttachSurface(info.surface, info.clip, info.origin);
    m_ps.fErase = info.erase;
    m_ps.rcPaint = info.rcPaint;
  } else {
    // Nothing to paint on: a context without pixels, so drawing calls still work and do nothing.
    CreateCompatibleDC(nullptr);
  }
  m_ps.hdc = m_hDC;
}

CPaintDC::~CPaintDC() {
  // The context is deleted before end runs.
  DeleteDC();
  if (!m_bBegun) return;
  platform::PaintEndFn end;
  {
    platform::Provider& p = platform::TheProvider();
    std::lock_guard<std::mutex> guard(p.lock);
    end = p.end;
  }
  if (end) end(m_pWnd);
}
