// A game in progress as bytes, so a shell can keep it as it changes and the
// next start can continue it. Both shells store the same bytes (a file in the
// player's folder, local storage), so either reads what the other wrote.
//
// Layout, little-endian: "PLSG", a version byte, the difficulty (0 Easy,
// 1 Normal), gravity, the deal's number (4 bytes), the clock (2 bytes), the
// selection (active, column, row), the hint (shown, four coordinates), the
// history's length, the 200 cells, that many snapshots of 200 cells, and a
// CRC-32 of everything before it. A cell is one byte: its code (0 to 72).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game.h"

/* The state of play the bytes hold; the options the score file keeps (sound,
   window size) are not part of it. */
struct SavedGame {
    std::int32_t difficulty = ID_OPTION_NORMAL;
    bool gravity = false;
    std::uint32_t dealNumber = 0;
    std::int32_t elapsedSeconds = 0;
    bool selectionActive = false;
    Cell selected{0, 0};
    bool hintShown = false;
    Cell hintFirst{0, 0};
    Cell hintSecond{0, 0};
    Snapshot cells{};
    std::vector<Snapshot> history;  // oldest first, at most HistorySlots
};

/* The game as it stands, dealt from `dealNumber`. Nothing for a game that is
   not in progress: over, cleared, or with no pair removed yet. */
std::optional<std::vector<std::uint8_t>> SaveGame(const Game& game, std::uint32_t dealNumber);

/* Nothing unless the bytes are a saved game this program could have written:
   a wrong mark, version, length or checksum, and any state play cannot
   reach (a kind more than four times or an odd number of times, a tile off
   the playfield, a history whose boards do not lose two tiles a step, a
   selection or hint that points at no tile) are refused alike. */
std::optional<SavedGame> ReadSavedGame(const std::uint8_t* bytes, std::size_t length);

/* The saved state of play into `game`: its board, history, selection, hint,
   clock, difficulty and gravity; the game not over and its clock stopped
   until the shell shows the board. */
void RestoreGame(const SavedGame& saved, Game& game);
