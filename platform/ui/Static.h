#pragma once
// CStatic: static text (left-aligned, '&' marks an access key unless SS_NOPREFIX) and the
// static icon. Neither takes input: the parent gets the mouse messages over them.

#include "platform/ui/Wnd.h"

class CStatic : public CWnd {
 public:
  CStatic() = default;

  BOOL IsIcon() const { return (GetStyle() & SS_TYPEMASK) == SS_ICON ? TRUE : FALSE; }
  HICON SetIcon(HICON icon);
  HICON GetIcon() const { return m_hIcon; }

  void PaintSelf(const platform::PaintTarget& target) override;
  BOOL IsMouseTransparent() const override { return TRUE; }

 private:
  HICON m_hIcon = nullptr;
};
