/*
 * Performs each blitter operation as one unscaled BitBlt from sheet to back buffer; only the
 * raster code differs.
 */
#include "view/gdi_blitter.h"

void GdiBlitter::Blit(Point to, Rect from, DWORD rop) {
    BitBlt(back_, to.x, to.y, from.width, from.height, sheet_, from.x, from.y, rop);
}

void GdiBlitter::Copy(Point to, Rect from) { Blit(to, from, SRCCOPY); }
void GdiBlitter::And(Point to, Rect from) { Blit(to, from, SRCAND); }
void GdiBlitter::Or(Point to, Rect from) { Blit(to, from, SRCPAINT); }
