#pragma once
// Dialog units to pixels. The base units are measured from the dialog font the way the
// classic system does: baseX is the average width of "A".."Z" and "a".."z" (the extent of
// the 52 letters, divided by 52, rounded), baseY the font's height (tmHeight). A horizontal
// dialog unit is baseX / 4 pixels, a vertical one baseY / 8; rectangles convert corner by
// corner, so adjacent controls stay adjacent. Where a face stands in for one the templates
// name, the named face's own base units are taken (NamedFaceUnits.h): the layout is the one
// drawn for it, whatever face draws the text. The dialog layer and the tools use this one
// function so that every picture of a screen has the game's real layout.

#include "platform/core/Types.h"

namespace platform {

// faceName is code page 932, pointSize in points (9 for the dialog font). The result is
// cached per face and size. When no face can be loaded and the table does not know the
// face, the classic fallback (8, 16).
SIZE DialogBaseUnits(LPCSTR faceName, int pointSize);

// The system's dialog font, also its default GUI font: "ＭＳ Ｐゴシック" at 9 points.
inline constexpr char kDialogFontFace[] = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr int kDialogFontPoints = 9;

// A rectangle in dialog units given as corners (left, top, right, bottom).
RECT MapDialogUnits(const RECT& du, SIZE base);
// A template's x, y, width, height in dialog units to client pixels.
RECT DialogItemRect(int x, int y, int width, int height, SIZE base);

}  // namespace platform
