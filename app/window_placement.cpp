#include "app/window_placement.h"

#include "view/placement.h"
#include "view/sheet_layout.h"

void PlaceWindow(HWND window, int sizeMode) {
    const SizeGeometry& geometry = GeometryFor(sizeMode);
    Point at = WindowPosition(sizeMode, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(window, at.x, at.y, geometry.windowWidth, geometry.windowHeight, TRUE);
}
