// The frame's two passes and their three drawing steps, written once
// against Blitter. The geometry follows game.sizeMode (GeometryFor).
#pragma once

#include "game/game.h"
#include "view/blitter.h"

/* Tiles the background texture from (0, 0) over the client area; the last
   copies of each row and column may run past it. */
void DrawBackground(Blitter& panelPass, const Game& game, int clientWidth, int clientHeight);

/* Title logo, decorations, labels and the two counters, leading zeros drawn. */
void DrawPanel(Blitter& panelPass, const Game& game);

/* The keyboard cursor's frame (CursorLookFor) around the pitch rectangle of
   `cell`, over whatever the tile pass drew there. */
void DrawCursor(Blitter& tilePass, const Game& game, Cell cell);

/* Columns 1-18, rows 1-8, column by column: a tile with an empty right or lower
   neighbour gets mask AND + picture OR, any other tile one opaque face copy. */
void DrawTiles(Blitter& tilePass, const Game& game);

enum class SheetId { MiniPanel, MiniTiles, LargePanel, LargeTiles };

/* Where a frame is drawn: each pass copies from one sheet into the back
   buffer, through the blitter BeginPass gives until EndPass. */
class FramePasses {
public:
    virtual ~FramePasses() = default;
    virtual Blitter& BeginPass(SheetId sheet) = 0;
    virtual void EndPass() = 0;
};

/* The whole frame: the panel pass (background over the client area, then
   the panel) and the tile pass, with the sheets of the game's size; the
   tile pass ends with the cursor's frame when a cursor cell is given. */
void DrawFrame(const Game& game, int clientWidth, int clientHeight, FramePasses& passes,
               ClickTarget cursor = std::nullopt);
