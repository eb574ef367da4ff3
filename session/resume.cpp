/*
 * Compares the game's saved bytes with those last written and then writes, removes or leaves the
 * store alone.
 */
#include "session/resume.h"

#include "session/saved_game.h"

namespace {

// The bytes without the clock (offset 11, two bytes) and the checksum, so a
// tick alone reads as no change.
constexpr std::size_t ClockAt = 11;

}  // namespace

std::vector<std::uint8_t> StateWithoutClock(const std::vector<std::uint8_t>& bytes) {
    // Anything under 17 bytes has no room for clock and checksum, and comes back whole.
    if (bytes.size() < ClockAt + 2 + 4) return bytes;
    std::vector<std::uint8_t> state(bytes.begin(), bytes.end() - 4);
    state[ClockAt] = state[ClockAt + 1] = 0;
    return state;
}

void KeepGame(const Game& game, KeptGame& kept, GameStore& store, bool leaving) {
    const std::optional<std::vector<std::uint8_t>> bytes = SaveGame(game, kept.dealNumber);
    if (!bytes) {
        // An unset `written` means the store may still hold an earlier run's game, so it is
        // removed; an empty one means that was already done.
        if (!kept.written || !kept.written->empty()) store.Remove();
        kept.written = std::vector<std::uint8_t>{};
        return;
    }
    std::vector<std::uint8_t> state = StateWithoutClock(*bytes);
    if (kept.written && *kept.written == state) {
        const int moved = game.elapsedSeconds - kept.writtenClock;
        // A clock 3 seconds on waits, 5 seconds on is written, and one that went back is written
        // at once.
        if (moved == 0 || (!leaving && moved > 0 && moved < KeepClockEverySeconds)) return;
    }
    store.Write(*bytes);
    kept.written = std::move(state);
    kept.writtenClock = game.elapsedSeconds;
}
