// The saved game goes to disk through the same whole-file writer as the
// record (on Windows WriteFileWhole: a new file beside it, then one replace).
// A kill at any step of a write leaves a saved game the next start resumes,
// the old one or the new, and the new file it left is no hindrance after.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "session/saved_game.h"
#include "tests/unit/scores/directory_store.h"

namespace {

// Follows the hint `removals` times on `game`.
void PlayHints(Game& game, int removals) {
    for (int i = 0; i < removals; ++i) {
        ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
        game.ClickCell(Cell{game.hintFirstColumn, game.hintFirstRow});
        game.ClickCell(Cell{game.hintSecondColumn, game.hintSecondRow});
    }
}

TEST(SavedGameWrite, AKillAtAnyStepOfAWriteLeavesTheOldSavedGameOrTheNewWhole) {
    constexpr std::uint32_t Deal = 4242;
    Game game;
    game.difficulty = ID_OPTION_NORMAL;
    game.NewDealWithSeed(Deal);
    PlayHints(game, 2);
    game.elapsedSeconds = 31;
    const std::optional<std::vector<std::uint8_t>> old = SaveGame(game, Deal);
    PlayHints(game, 3);
    game.elapsedSeconds = 58;
    const std::optional<std::vector<std::uint8_t>> kept = SaveGame(game, Deal);
    ASSERT_TRUE(old && kept);
    ASSERT_NE(*old, *kept);

    TempDirectory directory;
    DirectoryStore whole(directory.Path(), "Pailoom.sav");
    WriteWholeFile(whole.Path(), *old);
    ASSERT_TRUE(whole.Store(kept->data(), kept->size()));
    const int steps = whole.StepsTaken();
    ASSERT_GE(steps, 3);  // the new file made, written, put in place

    for (int done = 0; done <= steps; ++done) {
        SCOPED_TRACE("killed after " + std::to_string(done) + " of " + std::to_string(steps) + " steps");
        WriteWholeFile(whole.Path(), *old);
        DirectoryStore killed(directory.Path(), "Pailoom.sav");
        killed.KillAfterSteps(done);
        killed.Store(kept->data(), kept->size());

        // What the next start reads is a saved game it resumes: whole, old or new.
        const std::vector<std::uint8_t> onDisk = ReadWholeFile(whole.Path());
        EXPECT_TRUE(ReadSavedGame(onDisk.data(), onDisk.size()));
        EXPECT_EQ(onDisk, done == steps ? *kept : *old);

        // The next write replaces a new file the kill left behind.
        DirectoryStore next(directory.Path(), "Pailoom.sav");
        EXPECT_TRUE(next.Store(kept->data(), kept->size()));
        EXPECT_EQ(ReadWholeFile(whole.Path()), *kept);
        EXPECT_FALSE(FileExists(next.BesidePath()));
    }
}

}  // namespace
