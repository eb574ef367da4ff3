// Frame painting: each frame is composed whole in the back buffer by the two
// drawing passes of view/draw.h, then copied to the screen in one piece.
#include "app/paint.h"

#include <optional>

#include "app/clock_and_sound.h"
#include "app/end_of_game.h"
#include "app/frame_scale.h"
#include "app/shell_state.h"
#include "app/solver_worker.h"
#include "app/window_placement.h"
#include "view/draw.h"
#include "view/gdi_blitter.h"

namespace {

HBITMAP SheetBitmap(SheetId sheet) {
    switch (sheet) {
    case SheetId::MiniPanel:
        return miniPanelSheet;
    case SheetId::MiniTiles:
        return miniTileSheet;
    case SheetId::LargePanel:
        return largePanelSheet;
    default:
        return largeTileSheet;
    }
}

// Each pass draws through two memory contexts, the back buffer's and the
// sheet's; the objects they held before are kept in the Game until the pass
// ends, in the panel pass's fields or the tile pass's.
class GdiPasses : public FramePasses {
public:
    GdiPasses(Game& game, HWND window) : game_(game), window_(window) {}

    Blitter& BeginPass(SheetId sheet) override {
        const bool panel = sheet == SheetId::MiniPanel || sheet == SheetId::LargePanel;
        savedBack_ = panel ? &game_.panelSavedBack : &game_.tileSavedBack;
        savedSheet_ = panel ? &game_.panelSavedSheet : &game_.tileSavedSheet;
        game_.passWindowDC = GetDC(window_);
        HDC windowDC = static_cast<HDC>(game_.passWindowDC);
        back_ = CreateCompatibleDC(windowDC);
        *savedBack_ = SelectObject(back_, backBuffer);
        sheet_ = CreateCompatibleDC(windowDC);
        *savedSheet_ = SelectObject(sheet_, SheetBitmap(sheet));
        return blitter_.emplace(back_, sheet_);
    }

    void EndPass() override {
        blitter_.reset();
        SelectObject(sheet_, static_cast<HGDIOBJ>(*savedSheet_));
        DeleteDC(sheet_);
        SelectObject(back_, static_cast<HGDIOBJ>(*savedBack_));
        DeleteDC(back_);
        ReleaseDC(window_, static_cast<HDC>(game_.passWindowDC));
    }

private:
    Game& game_;
    HWND window_;
    HDC back_ = nullptr;
    HDC sheet_ = nullptr;
    PlatformHandle* savedBack_ = nullptr;
    PlatformHandle* savedSheet_ = nullptr;
    std::optional<GdiBlitter> blitter_;
};

/* The client area in frame pixels: the back buffer holds the frame at
   factor 1, and the copy to the window enlarges it. */
SIZE FrameClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const int scale = FrameScale();
    return {FrameExtentFor(client.right, scale), FrameExtentFor(client.bottom, scale)};
}

/* The one copy of the back buffer to the window, inside BeginPaint. After a
   drag of the frame the client area may outgrow the buffer, which is rebuilt
   only by a deal: copy what the buffer holds and leave the rest to the
   background erase instead of reading past the bitmap. */
void ShowBackBuffer(HWND window, const SIZE& client) {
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
}

// Until the first deal is on the board there is no frame to compose.
bool dealShown = false;

}  // namespace

void PaintFrame(Game& game, HWND window) {
    const SIZE client = FrameClient(window);
    Session& session = ShellSession();
    const PaintStart start = session.BeginPaint(backBuffer != nullptr);
    if (start.rebuildBackBuffer) RebuildBackBuffer(game, window);
    // Only clearable deals: the first deal is searched for on the worker,
    // and the window shows its background until the answer deals it.
    if (start.solve) StartSearch(window, *start.solve, game);
    if (session.HoldsDeal() && !dealShown) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return;
    }
    if (start.startClock) SetTimer(window, ClockTimerId, ClockPeriodMs, nullptr);

    GdiPasses passes(game, window);
    DrawFrame(game, client.cx, client.cy, passes, session.CursorCell());
    ShowBackBuffer(window, client);
    dealShown = true;

    CheckEndOfGame(game, window);
}

void RebuildBackBuffer(Game&, HWND window) {
    HDC windowDC = GetDC(window);
    const SIZE client = FrameClient(window);
    if (backBuffer) DeleteObject(backBuffer);
    backBuffer = CreateCompatibleBitmap(windowDC, client.cx, client.cy);
    ReleaseDC(window, windowDC);
}
