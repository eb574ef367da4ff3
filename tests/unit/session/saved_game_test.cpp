// A game kept as bytes and read back: the same game goes on from where it
// stood, and bytes that are damaged, foreign or describe a board play cannot
// reach are refused rather than played.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "session/saved_game.h"

namespace {

// Difficulty is set before the deal because it shapes it: Easy uses fewer columns and fewer kinds
// of tile.
Game Dealt(std::uint32_t seed, std::int32_t difficulty, bool gravity) {
    Game game;
    game.difficulty = difficulty;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(seed);
    return game;
}

// Follows the hint `removals` times; false when it runs out of moves first.
bool PlayHints(Game& game, int removals) {
    for (int i = 0; i < removals; ++i) {
        if (game.ShowHint() != RepaintRequest::RepaintErase) return false;
        // Both cells are copied before the clicks, since the first click takes the hint off and
        // selects its tile.
        const Cell first{game.hintFirstColumn, game.hintFirstRow};
        const Cell second{game.hintSecondColumn, game.hintSecondRow};
        game.ClickCell(first);
        game.ClickCell(second);
    }
    return true;
}

// Compares what a save must carry. gameOver and clockRunning are left to the caller, because a
// restored game has its clock stopped whatever the original's was doing.
void ExpectSameStateOfPlay(const Game& a, const Game& b) {
    EXPECT_EQ(a.cells, b.cells);
    // A failed ASSERT leaves this helper, not the test that called it. It stands before the loop
    // so that no snapshot is compared past the shorter history.
    ASSERT_EQ(a.historyCount, b.historyCount);
    for (int i = 0; i < a.historyCount; ++i) EXPECT_EQ(a.history[i], b.history[i]) << "snapshot " << i;
    EXPECT_EQ(a.tilesLeft, b.tilesLeft);
    EXPECT_EQ(a.selectionActive, b.selectionActive);
    // The selected cell has a meaning only while a selection is active, so old coordinates are not
    // held against either game. The hint cells below are treated the same way.
    if (a.selectionActive) {
        EXPECT_EQ(a.selectedColumn, b.selectedColumn);
        EXPECT_EQ(a.selectedRow, b.selectedRow);
    }
    EXPECT_EQ(a.hintShown, b.hintShown);
    if (a.hintShown) {
        // The round brackets around the braces are needed: the preprocessor would take a comma
        // inside bare braces as the start of another macro argument.
        EXPECT_EQ(Cell({a.hintFirstColumn, a.hintFirstRow}), Cell({b.hintFirstColumn, b.hintFirstRow}));
        EXPECT_EQ(Cell({a.hintSecondColumn, a.hintSecondRow}), Cell({b.hintSecondColumn, b.hintSecondRow}));
    }
    EXPECT_EQ(a.elapsedSeconds, b.elapsedSeconds);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(a.gravityOn, b.gravityOn);
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. If the bytes are
// refused, the caller gets an untouched Game and its comparisons report the rest.
Game Restored(const std::vector<std::uint8_t>& bytes) {
    const std::optional<SavedGame> saved = ReadSavedGame(bytes.data(), bytes.size());
    EXPECT_TRUE(saved);
    Game game;
    if (saved) RestoreGame(*saved, game);
    return game;
}

// The reference CRC-32 (the zip one), bit by bit, to seal a changed save.
void Reseal(std::vector<std::uint8_t>& bytes) {
    // Covers all bytes but the last four, which hold the checksum itself. The caller must pass at
    // least those four bytes.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc = ~crc;
    // Stored low byte first: a checksum of 0x11223344 ends the save as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

TEST(SavedGame, ResumesEveryKindOfGameWhereItStood) {
    struct Case {
        std::uint32_t seed;
        std::int32_t difficulty;
        bool gravity;
        int removals;
        const char* then;  // "", "select", "hint"
    };
    const Case cases[] = {
        {7, ID_OPTION_EASY, false, 1, ""},
        {7, ID_OPTION_EASY, true, 10, "select"},
        {31, ID_OPTION_NORMAL, false, 20, "hint"},
        {31, ID_OPTION_NORMAL, true, 5, ""},
        {4242, ID_OPTION_NORMAL, false, 40, "select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.gravity ? " gravity" : "") + " " + c.then);
        Game game = Dealt(c.seed, c.difficulty, c.gravity);
        // Each case needs its seed to offer that many hinted pairs; a seed that runs out earlier
        // stops the test here.
        ASSERT_TRUE(PlayHints(game, c.removals));
        game.elapsedSeconds = 123;
        // Done after the removals, since the clicks in PlayHints would take an earlier hint off
        // again.
        if (std::string(c.then) == "hint") game.ShowHint();
        if (std::string(c.then) == "select") {
            // The hint serves to find a tile that can surely be selected, without fixing a cell
            // for each seed.
            ASSERT_EQ(game.ShowHint(), RepaintRequest::RepaintErase);
            const Cell first{game.hintFirstColumn, game.hintFirstRow};
            game.ClickCell(first);  // takes the hint off, selects its first tile
            ASSERT_EQ(game.selectionActive, 1);
        }
        const auto bytes = SaveGame(game, c.seed);
        ASSERT_TRUE(bytes);
        Game resumed = Restored(*bytes);
        ExpectSameStateOfPlay(game, resumed);
        // The deal number belongs to the save and not to the Game, so it is read from the bytes
        // separately.
        EXPECT_EQ(ReadSavedGame(bytes->data(), bytes->size())->dealNumber, c.seed);
        EXPECT_EQ(resumed.gameOver, 0);
        EXPECT_EQ(resumed.clockRunning, 0);

        // Both go on alike: the same hints, the same undo.
        ASSERT_EQ(PlayHints(game, 3), PlayHints(resumed, 3));
        ExpectSameStateOfPlay(game, resumed);
        // Shows that the restored history still works as a stack: after one removal and three more
        // hinted ones, undo leaves three snapshots in both games.
        game.Undo();
        resumed.Undo();
        ExpectSameStateOfPlay(game, resumed);
    }
}

// Each block breaks one condition of a game in progress: something removed, not over, and tiles
// left.
TEST(SavedGame, OnlyAGameInProgressIsKept) {
    Game fresh = Dealt(7, ID_OPTION_EASY, false);
    EXPECT_FALSE(SaveGame(fresh, 7)) << "nothing removed yet";

    Game undone = Dealt(7, ID_OPTION_EASY, false);
    ASSERT_TRUE(PlayHints(undone, 2));
    undone.Undo();
    undone.Undo();
    EXPECT_FALSE(SaveGame(undone, 7)) << "back at the deal";

    Game over = Dealt(7, ID_OPTION_EASY, false);
    ASSERT_TRUE(PlayHints(over, 2));
    bool clearAnnounced = false;
    // The count still says that tiles remain while the cells offer no pair, which the end check
    // takes for a lost game, not a cleared one.
    over.cells.fill(EmptyCell);  // no move left, tiles said to remain
    over.CheckEndOfGame(clearAnnounced);
    ASSERT_EQ(over.gameOver, 1);
    EXPECT_FALSE(SaveGame(over, 7)) << "over";

    Game cleared = Dealt(7, ID_OPTION_EASY, false);
    ASSERT_TRUE(PlayHints(cleared, 2));
    // The history is not empty and no end check has run, so the refusal has to come from the tile
    // count alone.
    cleared.tilesLeft = 0;
    EXPECT_FALSE(SaveGame(cleared, 7)) << "cleared";
}

TEST(SavedGame, DamagedOrCutBytesAreRefused) {
    Game game = Dealt(31, ID_OPTION_NORMAL, true);
    ASSERT_TRUE(PlayHints(game, 12));
    const std::vector<std::uint8_t> bytes = *SaveGame(game, 31);
    // Runs over the checksum bytes too: damage there must be refused just as damage to the header,
    // the cells or the history.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> damaged = bytes;
        // Flipping a bit always changes the byte, whatever it held, so no round tests an undamaged
        // save.
        damaged[at] ^= 0x10;
        EXPECT_FALSE(ReadSavedGame(damaged.data(), damaged.size())) << "byte " << at;
    }
    // The buffer stays whole and only the stated length shrinks, so the reader has to judge by the
    // length it is given.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadSavedGame(bytes.data(), length)) << "cut at " << length;
    // The length must fit exactly; a stray byte at the end is refused as well.
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadSavedGame(longer.data(), longer.size()));
    EXPECT_FALSE(ReadSavedGame(nullptr, 0));
    const std::string foreign = "{\"board\": [1, 2, 3]}";
    EXPECT_FALSE(ReadSavedGame(reinterpret_cast<const std::uint8_t*>(foreign.data()), foreign.size()));
}

// Sealed with a right checksum, but no game could have come to this.
TEST(SavedGame, StatesPlayCannotReachAreRefused) {
    Game game = Dealt(7, ID_OPTION_EASY, false);
    ASSERT_TRUE(PlayHints(game, 3));
    const std::vector<std::uint8_t> bytes = *SaveGame(game, 7);
    const std::size_t header = 22;  // where the cells start
    // Snapshots follow the cells, and the first of them is the deal, so an edit at this offset
    // touches the deal itself.
    const std::size_t history = header + CellCount;
    auto cell = [](std::size_t start, int column, int row) { return start + CellIndex(column, row); };
    // The three removals emptied six cells, so a search of the current board finds one. Zero means
    // none was found and cannot be mistaken for a cell, as cells start at 22.
    auto emptyIn = [&](std::size_t start) {
        for (int column = 1; column <= EasyColumns; ++column)
            for (int row = 1; row <= PlayfieldRows; ++row)
                if (bytes[cell(start, column, row)] == EmptyCell) return cell(start, column, row);
        return std::size_t{0};
    };
    auto tileIn = [&](std::size_t start) {
        for (int column = 1; column <= EasyColumns; ++column)
            for (int row = 1; row <= PlayfieldRows; ++row)
                if (bytes[cell(start, column, row)] != EmptyCell) return cell(start, column, row);
        return std::size_t{0};
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
    };
    // Each case edits fixed offsets of a good save. Numbers are stored low byte first, so the
    // clock case reads 0x10 + 0x27 * 256 = 16 + 9984 = 10000.
    const Case cases[] = {
        {"another version", [](auto& b) { b[4] = 2; }},
        {"no such difficulty", [](auto& b) { b[5] = 2; }},
        {"gravity neither on nor off", [](auto& b) { b[6] = 3; }},
        {"the clock past its limit", [](auto& b) { b[11] = 0x10, b[12] = 0x27; }},  // 10000
        {"a selection on an empty cell",
         [&](auto& b) {
             // Turns the offset back into a cell: indexes run down one column after another, so
             // dividing by BoardRows gives the column and the remainder gives the row.
             const std::size_t at = emptyIn(header) - header;
             b[13] = 1, b[14] = static_cast<std::uint8_t>(at / BoardRows),
             b[15] = static_cast<std::uint8_t>(at % BoardRows);
         }},
        {"a highlight nothing selected", [&](auto& b) { b[tileIn(header)] += HighlightOffset; }},
        {"a tile on the border", [&](auto& b) { b[cell(header, 0, 3)] = 1; }},
        {"a tile past Easy's columns", [&](auto& b) { b[cell(header, 12, 3)] = 1; }},
        {"a kind Easy does not deal", [&](auto& b) { b[tileIn(header)] = 30; }},
        {"a code past empty", [&](auto& b) { b[tileIn(header)] = 90; }},
        {"one tile more (a kind an odd number of times)", [&](auto& b) { b[emptyIn(header)] = 0; }},
        {"a snapshot that is not the deal", [&](auto& b) { b[tileIn(history)] = EmptyCell; }},
        {"the history longer than the board says", [](auto& b) { b[21] = 2; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> changed = bytes;
        c.change(changed);
        // Guards the table itself: an edit that happened to write the value already there would
        // test nothing.
        ASSERT_NE(changed, bytes) << c.what;
        // Without a fresh checksum the reader could refuse every case for its seal, and the rules
        // on the state of play would go untested.
        Reseal(changed);
        EXPECT_FALSE(ReadSavedGame(changed.data(), changed.size())) << c.what;
    }
    // The counterpart to the refusals: an unchanged save with its checksum computed here is
    // accepted, so the cases above fail for their content and not for a wrong seal.
    std::vector<std::uint8_t> resealed = bytes;
    Reseal(resealed);
    EXPECT_TRUE(ReadSavedGame(resealed.data(), resealed.size())) << "the reference checksum agrees";
}

}  // namespace
