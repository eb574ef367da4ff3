// The one drawing primitive the frame composition needs: a rectangle of the
// current pass's sheet put into the back buffer, copied, ANDed or ORed.
#pragma once

#include "view/sheet_layout.h"

// Draws a rectangle of the current pass's sheet into the back buffer.
class Blitter {
public:
    virtual ~Blitter() = default;
    virtual void Copy(Point to, Rect from) = 0;  // opaque copy (SRCCOPY)
    virtual void And(Point to, Rect from) = 0;   // destination AND source (SRCAND)
    virtual void Or(Point to, Rect from) = 0;    // destination OR source (SRCPAINT)
};
