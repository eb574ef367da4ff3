// The rules of play: one Game record and the operations on it.
// Plain data and the standard library only; the shell turns the
// RepaintRequest answers into platform calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/command_ids.h"

using CellCode = std::int32_t;

constexpr int BoardColumns = 20;
constexpr int BoardRows = 10;
constexpr int CellCount = BoardColumns * BoardRows;
constexpr int PlayfieldRows = 8;
constexpr int EasyColumns = 9;
constexpr int NormalColumns = 18;
constexpr int TileKinds = 36;
constexpr CellCode HighlightOffset = 36;
constexpr CellCode EmptyCell = 72;
constexpr int HistorySlots = 72;
constexpr std::int32_t ClockLimit = 9999;

/* 0 <= column < BoardColumns, 0 <= row < BoardRows */
constexpr int CellIndex(int column, int row) { return column * BoardRows + row; }

/* Columns of tiles a deal fills: any value other than Easy deals Normal. */
constexpr int PlayfieldColumnsFor(std::int32_t difficulty) {
    return difficulty == ID_OPTION_EASY ? EasyColumns : NormalColumns;
}

using Snapshot = std::array<CellCode, CellCount>;

enum class RepaintRequest { NoRepaint, RepaintNoErase, RepaintErase };

/* What the board asks of the shell after a paint. Every step but Playing
   stops the clock and the sound; the shell then acts on the step. */
enum class EndOfGameStep {
    Playing,       // moves remain, or the dead end was announced already
    Cleared,       // the board was just cleared: play the clear cue
    ClearedAgain,  // cleared and announced before: nothing more
    Stuck,         // no move is left: the game-over cue and box
};

struct Cell {
    std::int32_t column;
    std::int32_t row;
    friend bool operator==(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }
};

/* A click lands on a cell of the grid, or outside the board (nullopt). */
using ClickTarget = std::optional<Cell>;

/* Opaque to the rules: the shell keeps resource, context and bitmap handles here. */
using PlatformHandle = void*;

struct Game;
/* Run as the first step of every deal; the shell starts its background sound here. */
using DealStartedHook = void (*)(Game& game);

/* The deal's random source: the classic linear congruential generator, kept
   here so one seed deals one board on every platform. */
class DealGenerator {
public:
    void Seed(std::uint32_t seed) { state_ = seed; }
    int Draw() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};

struct Game {
    std::array<CellCode, CellCount> cells{};
    std::array<Snapshot, HistorySlots> history{};
    std::int32_t historyCount = 0;
    std::uint8_t selectionActive = 0;
    std::int32_t selectedColumn = 0;
    std::int32_t selectedRow = 0;
    std::int32_t tilesLeft = 0;
    std::uint8_t gameOver = 0;
    std::uint8_t gravityOn = 0;
    std::uint8_t hintShown = 0;
    std::int32_t hintFirstColumn = 0;
    std::int32_t hintFirstRow = 0;
    std::int32_t hintSecondColumn = 0;
    std::int32_t hintSecondRow = 0;
    std::int32_t elapsedSeconds = 0;
    std::uint8_t clockRunning = 0;
    std::int32_t difficulty = ID_OPTION_NORMAL;
    std::int32_t sound = ID_OPTION_SOUND_ON;
    std::int32_t sizeMode = ID_OPTION_MINI;
    PlatformHandle loopSound = nullptr;
    PlatformHandle gameOverSound = nullptr;
    PlatformHandle clearSound = nullptr;
    PlatformHandle passWindowDC = nullptr;
    PlatformHandle panelSavedBack = nullptr;
    PlatformHandle panelSavedSheet = nullptr;
    PlatformHandle tileSavedBack = nullptr;
    PlatformHandle tileSavedSheet = nullptr;

    // Not part of the state of play: how a deal reaches the shell.
    DealStartedHook dealStartedHook = nullptr;

    Game();

    /* Deals from the current calendar time, in whole seconds. */
    void NewDeal();
    /* The same deal with a chosen seed, so a known board can be dealt. */
    void NewDealWithSeed(std::uint32_t seed);

    /* Cells of the grid: 0 <= column < 20, 0 <= row < 10. End cells are not read. */
    bool CanConnect(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const;
    bool ConnectsViaRow(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const;
    bool ConnectsViaColumn(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const;
    bool RowSpanEmpty(std::int32_t fromColumn, std::int32_t toColumn, std::int32_t row) const;
    bool ColumnSpanEmpty(std::int32_t column, std::int32_t fromRow, std::int32_t toRow) const;

    RepaintRequest ClickCell(ClickTarget target);
    void ApplyGravity();

    void PushHistory();
    RepaintRequest Undo();

    RepaintRequest ShowHint();
    /* Shows a chosen pair of tiles through the hint's highlight, taking a
       selection or an earlier hint off first; refused once the game is over
       or when either cell holds no tile. */
    RepaintRequest ShowHintPair(Cell first, Cell second);
    bool HasAnyMove() const;

    /* The end-of-game check both shells run after every paint. It empties the
       history and sets gameOver (for Stuck) before answering, since the shell's
       box delivers more paints; clearAnnounced is the shell's own flag, set by
       Cleared and reset while the board still has tiles. */
    EndOfGameStep CheckEndOfGame(bool& clearAnnounced);

    /* One tick of the play clock: false (and no change) once it stands at
       ClockLimit, so the shell repaints only when the seconds moved. */
    bool AdvanceClock();

    CellCode At(std::int32_t column, std::int32_t row) const { return cells[CellIndex(column, row)]; }
    CellCode& At(std::int32_t column, std::int32_t row) { return cells[CellIndex(column, row)]; }
};
