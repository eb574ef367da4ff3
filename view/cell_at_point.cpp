/*
 * Turns a press into a grid cell numbered from 1, or nothing, by dividing its offset from the
 * board's corner by the tile pitch.
 */
#include "view/cell_at_point.h"

ClickTarget CellAtPoint(std::int32_t sizeMode, Point clientOrigin, int x, int y) {
    const SizeGeometry& g = GeometryFor(sizeMode);
    // 64-bit offsets: an origin far from zero cannot overflow the comparison.
    const long long dx = static_cast<long long>(x) - clientOrigin.x - g.boardLeft;
    const long long dy = static_cast<long long>(y) - clientOrigin.y - g.boardTop;
    // The far edges are inclusive: an offset equal to the limit is still accepted.
    if (dx < 0 || dy < 0 || dx > g.clickRight - g.boardLeft || dy > g.clickBottom - g.boardTop) {
        return std::nullopt;
    }
    const long long column = dx / g.pitchWidth + 1;
    const long long row = dy / g.pitchHeight + 1;
    if (column > BoardColumns - 1 || row > BoardRows - 1) return std::nullopt;
    return Cell{static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
}
