/*
 * Attaches a new brush handle; without the :: the method would call itself.
 */
#include "platform/gdi/Brush.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
