// Blitter over two GDI memory contexts: the back buffer's and the sheet's.
#pragma once

#include <windows.h>

#include "view/blitter.h"

class GdiBlitter : public Blitter {
public:
    GdiBlitter(HDC backContext, HDC sheetContext) : back_(backContext), sheet_(sheetContext) {}
    void Copy(Point to, Rect from) override;
    void And(Point to, Rect from) override;
    void Or(Point to, Rect from) override;

private:
    void Blit(Point to, Rect from, DWORD rop);
    HDC back_;
    HDC sheet_;
};
