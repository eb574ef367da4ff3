// Keeping the game in progress for the next start, and the offer to go back
// after a dead end. The shell owns a KeptGame beside its Game and hands the
// session a GameStore (a file in the player's folder, local storage).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game.h"

/* Where a shell keeps the saved game's bytes. */
class GameStore {
public:
    virtual ~GameStore() = default;
    /* The bytes kept, or nothing when there are none or they cannot be read. */
    virtual std::optional<std::vector<std::uint8_t>> Read() = 0;
    /* Replaces what is kept, whole or not at all. */
    virtual void Write(const std::vector<std::uint8_t>& bytes) = 0;
    virtual void Remove() = 0;
};

/* A clock that moved alone is written at most this often; any other change,
   and leaving, at once. */
constexpr int KeepClockEverySeconds = 5;

/* What the session keeps beside the Game for resuming and the dead end's
   offer; owned by the shell, since a shell may make a session per event. */
struct KeptGame {
    std::uint32_t dealNumber = 0;  // the deal in play's seed
    bool resumed = false;          // a saved game is on the board, shown at the first paint
    // What was written last, without its clock and checksum; empty after a
    // removal; unknown (never written this run) until the first keep.
    std::optional<std::vector<std::uint8_t>> written;
    std::int32_t writtenClock = 0;
    // The history the end of the game empties, for the offer after it.
    std::int32_t deadEndCount = 0;
    std::array<Snapshot, HistorySlots> deadEndHistory{};
    bool deadEndAsked = false;    // the solver was asked about it
    bool deadEndOffered = false;  // its answer offered going back
};

/* A saved game's bytes without their clock and checksum: what a tick alone
   leaves unchanged. */
std::vector<std::uint8_t> StateWithoutClock(const std::vector<std::uint8_t>& bytes);

/* Writes, removes or leaves the kept game so it matches `game`: a game in
   progress is written when it changed (its clock alone only every
   KeepClockEverySeconds, unless `leaving`); any other is removed. */
void KeepGame(const Game& game, KeptGame& kept, GameStore& store, bool leaving = false);
