// Frame painting: each frame is composed whole in the back buffer by two
// drawing passes, then copied to the screen in one piece.
#include "app/paint.h"

#include "app/clock_and_sound.h"
#include "app/end_of_game.h"
#include "app/frame_scale.h"
#include "app/shell_state.h"
#include "app/window_placement.h"
#include "view/draw.h"
#include "view/gdi_blitter.h"

namespace {

// The two memory contexts of one drawing pass; the objects they held before
// are kept in the Game until the pass ends.
struct Pass {
    HDC back;
    HDC sheet;
};

Pass BeginPass(Game& game, HWND window, HBITMAP sheet, PlatformHandle& savedBack, PlatformHandle& savedSheet) {
    game.passWindowDC = GetDC(window);
    HDC windowDC = static_cast<HDC>(game.passWindowDC);
    Pass pass;
    pass.back = CreateCompatibleDC(windowDC);
    savedBack = SelectObject(pass.back, backBuffer);
    pass.sheet = CreateCompatibleDC(windowDC);
    savedSheet = SelectObject(pass.sheet, sheet);
    return pass;
}

void EndPass(Game& game, HWND window, const Pass& pass, PlatformHandle savedBack, PlatformHandle savedSheet) {
    SelectObject(pass.sheet, static_cast<HGDIOBJ>(savedSheet));
    DeleteDC(pass.sheet);
    SelectObject(pass.back, static_cast<HGDIOBJ>(savedBack));
    DeleteDC(pass.back);
    ReleaseDC(window, static_cast<HDC>(game.passWindowDC));
}

bool IsMini(const Game& game) { return game.sizeMode == ID_OPTION_MINI; }

/* The client area in frame pixels: the back buffer holds the frame at
   factor 1, and the copy to the window enlarges it. */
SIZE FrameClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const int scale = FrameScale();
    return {FrameExtentFor(client.right, scale), FrameExtentFor(client.bottom, scale)};
}

}  // namespace

void PaintFrame(Game& game, HWND window) {
    const SIZE client = FrameClient(window);
    if (!backBuffer) RebuildBackBuffer(game, window);
    if (!game.clockRunning) {
        game.clockRunning = 1;
        SetTimer(window, ClockTimerId, ClockPeriodMs, nullptr);
    }

    Pass panel = BeginPass(game, window, IsMini(game) ? miniPanelSheet : largePanelSheet, game.panelSavedBack,
                           game.panelSavedSheet);
    {
        GdiBlitter blitter(panel.back, panel.sheet);
        DrawBackground(blitter, game, client.cx, client.cy);
        DrawPanel(blitter, game);
    }
    EndPass(game, window, panel, game.panelSavedBack, game.panelSavedSheet);

    Pass tiles =
        BeginPass(game, window, IsMini(game) ? miniTileSheet : largeTileSheet, game.tileSavedBack, game.tileSavedSheet);
    {
        GdiBlitter blitter(tiles.back, tiles.sheet);
        DrawTiles(blitter, game);
    }
    EndPass(game, window, tiles, game.tileSavedBack, game.tileSavedSheet);

    // After a drag of the frame the client area may outgrow the buffer, which
    // is rebuilt only by a deal: copy what the buffer holds and leave the rest
    // to the background erase instead of reading past the bitmap.
    BITMAP buffer = {};
    GetObject(backBuffer, sizeof buffer, &buffer);
    const int copyWidth = client.cx < buffer.bmWidth ? client.cx : buffer.bmWidth;
    const int copyHeight = client.cy < buffer.bmHeight ? client.cy : buffer.bmHeight;
    const int scale = FrameScale();

    PAINTSTRUCT paint;
    HDC screen = BeginPaint(window, &paint);
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ kept = SelectObject(source, backBuffer);
    if (scale == 1) {
        BitBlt(screen, 0, 0, copyWidth, copyHeight, source, 0, 0, SRCCOPY);
    } else {
        // Every frame pixel becomes a sharp scale x scale square.
        SetStretchBltMode(screen, COLORONCOLOR);
        StretchBlt(screen, 0, 0, copyWidth * scale, copyHeight * scale, source, 0, 0, copyWidth, copyHeight, SRCCOPY);
    }
    SelectObject(source, kept);
    DeleteDC(source);
    EndPaint(window, &paint);

    CheckEndOfGame(game, window);
}

void RebuildBackBuffer(Game& game, HWND window) {
    HDC windowDC = GetDC(window);
    const SIZE client = FrameClient(window);
    if (backBuffer) DeleteObject(backBuffer);
    backBuffer = CreateCompatibleBitmap(windowDC, client.cx, client.cy);
    ReleaseDC(window, windowDC);
    game.NewDeal();
}
