#include "view/placement.h"

Point WindowPosition(std::int32_t sizeMode, int screenWidth, int screenHeight) {
    const SizeGeometry& g = GeometryFor(sizeMode);
    // C++ division truncates toward zero, as the placement wants.
    return {(screenWidth - g.windowWidth) / 2, (screenHeight - g.windowHeight) / 2};
}
