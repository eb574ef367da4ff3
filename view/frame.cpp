#include "frame.h"

#include "draw.h"

PixelImage ComposeFrame(const Game& game, const SheetSet& sheets, int clientWidth, int clientHeight) {
    const bool mini = game.sizeMode == ID_OPTION_MINI;
    // A fresh compatible bitmap is black; the background covers it all anyway.
    PixelImage back(clientWidth, clientHeight, 0x000000);
    {
        PixelBlitter panelPass(back, mini ? sheets.miniPanel : sheets.largePanel);
        DrawBackground(panelPass, game, clientWidth, clientHeight);
        DrawPanel(panelPass, game);
    }
    {
        PixelBlitter tilePass(back, mini ? sheets.miniTiles : sheets.largeTiles);
        DrawTiles(tilePass, game);
    }
    return back;
}
