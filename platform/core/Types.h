#pragma once
// The handful of classic system types the game is written in. Plain data, no behaviour
// beyond the point and rectangle helpers the classic API offers as free functions.

#include <cstdint>

using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using LPCSTR = const char*;
using LPSTR = char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A wait without a time-out.
constexpr DWORD INFINITE = 0xFFFFFFFF;

// Handles are opaque tokens. A window handle names an entry in the window registry, never
// memory, so a stale one is harmless (see WindowRegistry.h).
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;
struct HDC__;
using HDC = HDC__*;
struct HMENU__;
using HMENU = HMENU__*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

// Left and top inclusive, right and bottom exclusive; an empty rectangle holds no point.
constexpr BOOL PtInRect(const RECT* rc, POINT pt) {
  return (rc != nullptr && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom) ? TRUE : FALSE;
}

constexpr BOOL IsRectEmpty(const RECT* rc) {
  return (rc == nullptr || rc->right <= rc->left || rc->bottom <= rc->top) ? TRUE : FALSE;
}

constexpr BOOL SetRect(RECT* rc, LONG left, LONG top, LONG right, LONG bottom) {
  if (rc == nullptr) return FALSE;
  *rc = RECT{left, top, right, bottom};
  return TRUE;
}

constexpr BOOL OffsetRect(RECT* rc, LONG dx, LONG dy) {
  if (rc == nullptr) return FALSE;
  rc->left += dx;
  rc->right += dx;
  rc->top += dy;
  rc->bottom += dy;
  return TRUE;
}

// The intersection, or the empty rectangle (0, 0, 0, 0) when the two do not overlap.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty operand contributes nothing.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);

constexpr LONG MulDiv(LONG number, LONG numerator, LONG denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  // Rounds half away from zero, as the classic routine does.
  const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude =
      ((product < 0 ? -product : product) + half) / (denominator < 0 ? -denominator : denominator);
  return static_cast<LONG>(negative ? -magnitude : magnitude);
}
