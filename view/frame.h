// The exact frame the program shows, composed in a pixel buffer.
#pragma once

#include "game/game.h"
#include "view/pixels.h"

/* A back buffer of the client size (black where nothing is drawn), then the
   panel pass (background, panel) and the tile pass, as the program paints. */
PixelImage ComposeFrame(const Game& game, const SheetSet& sheets, int clientWidth, int clientHeight,
                        ClickTarget cursor = std::nullopt);

/* The same frame drawn over an existing back buffer of the client size, as
   the program redraws its one buffer at every paint. A cursor cell adds the
   keyboard cursor's frame around it. */
void ComposeFrameInto(const Game& game, const SheetSet& sheets, PixelImage& back, ClickTarget cursor = std::nullopt);
