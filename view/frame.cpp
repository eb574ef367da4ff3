#include "view/frame.h"

#include "view/draw.h"

void ComposeFrameInto(const Game& game, const SheetSet& sheets, PixelImage& back) {
    const bool mini = game.sizeMode == ID_OPTION_MINI;
    {
        PixelBlitter panelPass(back, mini ? sheets.miniPanel : sheets.largePanel);
        DrawBackground(panelPass, game, back.width, back.height);
        DrawPanel(panelPass, game);
    }
    {
        PixelBlitter tilePass(back, mini ? sheets.miniTiles : sheets.largeTiles);
        DrawTiles(tilePass, game);
    }
}

PixelImage ComposeFrame(const Game& game, const SheetSet& sheets, int clientWidth, int clientHeight) {
    // A fresh compatible bitmap is black; the background covers it all anyway.
    PixelImage back(clientWidth, clientHeight, 0x000000);
    ComposeFrameInto(game, sheets, back);
    return back;
}
