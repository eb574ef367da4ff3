/*
 * Checks how a seed and a difficulty turn into a board, and what a new deal does to the rest of
 * the game. The generator's first draws and a set of stored boards pin the exact shuffle, while
 * WholeDeal checks the count and place of the tiles for more difficulty values. The later tests
 * fill a game with leftovers to see which fields a deal resets, and watch the hook that runs
 * before a deal changes anything. That hook writes to the shared hookRecord, which has to be reset
 * before a test uses it.
 */
#include <array>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/game/board_text.h"
#include "game/game.h"
#include "tests/unit/game/invariants.h"

namespace {

// A difficulty value and the number of playfield columns it must fill. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores and must be unique.
struct DealCase {
    const char* name;
    std::int32_t difficulty;
    int columns;
};

const DealCase dealCases[] = {
    {"Easy", ID_OPTION_EASY, 9},
    {"Normal", ID_OPTION_NORMAL, 18},
    {"UnknownValueDealsNormal", 4711, 18},
    {"ZeroDealsNormal", 0, 18},
};

// Reads a playfield column from top to bottom as decimal codes. Each number is followed by a
// space, the last one too, so an expected text must also end in a space.
std::string Column(const Game& game, int column) {
    std::string text;
    for (int row = 1; row <= PlayfieldRows; ++row) text += std::to_string(game.At(column, row)) + " ";
    return text;
}

}  // namespace

// Every board depends on this sequence, so a change to the generator's arithmetic shows up here
// before it shows as a wrong board.
TEST(DealGenerator, FirstDrawsOfSeedOne) {
    DealGenerator generator;
    generator.Seed(1);
    EXPECT_EQ(generator.Draw(), 41);
    EXPECT_EQ(generator.Draw(), 18467);
    EXPECT_EQ(generator.Draw(), 6334);
}

TEST(Deal, WorkedExampleSeedOneEasy) {
    Game game;
    game.difficulty = ID_OPTION_EASY;
    game.NewDealWithSeed(1);
    // The first visit swaps (1, 1) with (6, 4); after the whole shuffle column 1 reads:
    EXPECT_EQ(Column(game, 1), "5 15 12 12 2 16 14 10 ");
}

// Whole boards of a few seeds, stored as pictures (Easy boards in 9 columns).
// Seed 1 in Easy is the worked example: the first visit swaps (1, 1) with
// (6, 4), and column 1 then reads 5 15 12 12 2 16 14 10.
struct StoredDeal {
    std::int32_t difficulty;
    std::uint32_t seed;
    const char* picture;
};

// Each character is one tile and each slash ends a row; digits stand for kinds 0 to 9 and letters
// go on from a for 10. The first characters of the rows of seed 1 in Easy are 5, f, c, c, 2, g, e,
// a, which are the codes 5 15 12 12 2 16 14 10 of the worked example.
const StoredDeal storedDeals[] = {
    {ID_OPTION_EASY, 1u,
     "5f4180g1f/"
     "f7cb38dhh/"
     "c0ddca329/"
     "cab6b1h23/"
     "2963207ea/"
     "g6784de69/"
     "eh4fe5b45/"
     "a57g0g981"},
    {ID_OPTION_EASY, 2u,
     "6ee95h217/"
     "c3d4597hc/"
     "087360c51/"
     "bha2639a4/"
     "c8b0ed81e/"
     "97f4agg4g/"
     "f621a0fdd/"
     "fb285h3bg"},
    {ID_OPTION_EASY, 1700000000u,
     "868bhb6af/"
     "179cab412/"
     "5499e0h2f/"
     "e17c62be5/"
     "gf4042d85/"
     "61g7dcd3g/"
     "a30f8h039/"
     "e5d7h3gca"},
    {ID_OPTION_NORMAL, 0u,
     "5io1n9o9cm3xluf3xw/"
     "xrbm0mnuz3c1q6vess/"
     "62batangca00gpz714/"
     "4url7tegz8b4mftjtv/"
     "82yyh5rilvr0didsla/"
     "v2p8f4kwe5wq158w6y/"
     "ddekn7bfuhpjo6xhjc/"
     "yjh9gis3729ozkpqkq"},
    {ID_OPTION_NORMAL, 1u,
     "afm18ggsfdnawequtb/"
     "dksb38vh0zuwcexo5r/"
     "ajclzado96bh9i77ir/"
     "p3f6t1onx5742gu9qy/"
     "w9mc20cks42xy52ksj/"
     "y7nexkl6izmi43v8jp/"
     "edlfplrwy10thrbvq1/"
     "jnuh34m8vzg56q0top"},
    {ID_OPTION_NORMAL, 77u,
     "4c0fve3683zmrwuof7/"
     "g5cix3cfh516msm8q2/"
     "1zrytzjtyx865cn1p4/"
     "3pdv219dojrs4zkbbt/"
     "ikel76hxi2dy42bawe/"
     "5jg9e7xbjqpuvon9ga/"
     "vqfqwutdh0urwsnlny/"
     "i790mkogskh80llaap"},
    {ID_OPTION_NORMAL, 0xFFFFFFFFu,
     "yjqw7sctxu9ux6b1zi/"
     "ha20gpftx6oh5at0xn/"
     "94kllw11desri7oyg2/"
     "v180noh4jkv54yq0n6/"
     "vustzejmgg3ffb54ab/"
     "epcl8mrw2f579ckvqm/"
     "37hzdwjrza6rym9l8q/"
     "2npdc3i3sipu8kbode"},

};

TEST(Deal, GivesTheStoredBoards) {
    for (const StoredDeal& stored : storedDeals) {
        SCOPED_TRACE("seed " + std::to_string(stored.seed) +
                     (stored.difficulty == ID_OPTION_EASY ? " Easy" : " Normal"));
        const std::optional<Snapshot> expected = support::ParsePicture(stored.picture);
        // A picture that can't be read stops the test here, before the optional is dereferenced
        // below.
        ASSERT_TRUE(expected);
        Game game;
        game.difficulty = stored.difficulty;
        game.NewDealWithSeed(stored.seed);
        // The pictures are compared first because a mismatch then prints two readable boards; the
        // next line compares the exact codes.
        EXPECT_EQ(support::Picture(game.cells), support::Picture(*expected));
        EXPECT_EQ(game.cells, *expected);
    }
}

class WholeDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(WholeDeal, FourOfEachKindInThePlayfieldOnly) {
    const DealCase& dealCase = GetParam();
    // The seeds include 0 and the largest 32-bit value, the two ends of the seed's range.
    for (std::uint32_t seed : {0u, 1u, 2u, 77u, 1700000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        game.difficulty = dealCase.difficulty;
        game.NewDealWithSeed(seed);

        // One counter for each code up to and including EmptyCell, which is why the size has the
        // extra one. The range check in the loop must come before the count, as the code is used
        // as an index.
        std::array<int, EmptyCell + 1> count{};
        for (int column = 0; column < BoardColumns; ++column) {
            for (int row = 0; row < BoardRows; ++row) {
                const CellCode code = game.At(column, row);
                ASSERT_TRUE(code >= 0 && code <= EmptyCell) << "code " << code;
                ++count[code];
                const bool playfield = column >= 1 && column <= dealCase.columns && row >= 1 && row <= 8;
                EXPECT_EQ(code != EmptyCell, playfield) << "(" << column << ", " << row << ")";
            }
        }
        for (int kind = 0; kind < TileKinds; ++kind) {
            // An Easy board has 9 columns and so kinds 0 to 17, four tiles each, which makes the
            // 72 cells of 9 columns by 8 rows. A Normal board has 36 kinds and 144 tiles.
            EXPECT_EQ(count[kind], kind < 2 * dealCase.columns ? 4 : 0) << "kind " << kind;
        }
        EXPECT_EQ(game.tilesLeft, 8 * dealCase.columns);
        // This matters for the unknown values 4711 and 0: they must give the very board that
        // Normal gives for the seed, not just one of the same size.
        if (dealCase.columns == NormalColumns) {
            Game normal;
            normal.difficulty = ID_OPTION_NORMAL;
            normal.NewDealWithSeed(seed);
            EXPECT_EQ(game.cells, normal.cells) << "a Normal board";
        }
        EXPECT_EQ(CheckInvariants(game), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, WholeDeal, ::testing::ValuesIn(dealCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Deal, SameSeedSameBoardAndDifficultyMatters) {
    Game a;
    Game b;
    a.NewDealWithSeed(99);
    b.NewDealWithSeed(99);
    EXPECT_EQ(a.cells, b.cells);
    b.difficulty = ID_OPTION_EASY;
    b.NewDealWithSeed(99);
    EXPECT_NE(a.cells, b.cells);
}

// Every field gets a value a fresh game would not have, so a field that is reset can be told from
// one that is left alone.
TEST(Deal, ResetsPlayAndKeepsOptionsAndStaleFields) {
    Game game;
    game.NewDealWithSeed(5);
    game.historyCount = 7;
    game.history[3].fill(12);
    game.selectionActive = 1;
    game.selectedColumn = 4;
    game.selectedRow = 6;
    game.hintShown = 0;
    game.hintFirstColumn = 2;
    game.hintFirstRow = 3;
    game.hintSecondColumn = 9;
    game.hintSecondRow = 8;
    game.tilesLeft = 10;
    game.gameOver = 1;
    game.gravityOn = 1;
    game.elapsedSeconds = 321;
    game.clockRunning = 1;
    game.difficulty = ID_OPTION_EASY;
    game.sound = ID_OPTION_SOUND_OFF;
    game.sizeMode = ID_OPTION_LARGE;
    game.cells[CellIndex(19, 9)] = 3;  // a stray border tile is swept away too

    game.NewDealWithSeed(6);

    EXPECT_EQ(game.historyCount, 0);
    EXPECT_EQ(game.selectionActive, 0);
    EXPECT_EQ(game.hintShown, 0);
    // The difficulty was set to Easy before this deal, so the count is 9 columns times 8 rows.
    EXPECT_EQ(game.tilesLeft, 72);
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.elapsedSeconds, 0);
    EXPECT_EQ(game.clockRunning, 0);
    EXPECT_EQ(game.At(19, 9), EmptyCell);
    // Left alone: options, meaningless coordinates, history slot contents.
    EXPECT_EQ(game.gravityOn, 1);
    EXPECT_EQ(game.difficulty, ID_OPTION_EASY);
    EXPECT_EQ(game.sound, ID_OPTION_SOUND_OFF);
    EXPECT_EQ(game.sizeMode, ID_OPTION_LARGE);
    EXPECT_EQ(game.selectedColumn, 4);
    EXPECT_EQ(game.selectedRow, 6);
    EXPECT_EQ(game.hintFirstColumn, 2);
    EXPECT_EQ(game.hintSecondRow, 8);
    EXPECT_EQ(game.history[3][0], 12);
    EXPECT_EQ(CheckInvariants(game), "");
}

namespace {
// What the hook saw when it ran. The -1 values are neither a cell code nor a tile count, so they
// show that the hook has not run.
struct HookRecord {
    int calls = 0;
    Game* seen = nullptr;
    CellCode cornerAtCall = -1;
    std::int32_t tilesLeftAtCall = -1;
};
HookRecord hookRecord;
void RecordingHook(Game& game) {
    ++hookRecord.calls;
    hookRecord.seen = &game;
    hookRecord.cornerAtCall = game.At(19, 9);
    hookRecord.tilesLeftAtCall = game.tilesLeft;
}
}  // namespace

TEST(Deal, CueRunsFirstOnEveryDeal) {
    // The record outlives a single test, so it starts from a clean state here.
    hookRecord = HookRecord{};
    Game game;
    game.dealStartedHook = RecordingHook;
    // These two marks can't come from a deal, since a deal empties the border corner and sets its
    // own tile count. Seeing them in the hook proves that it ran before either was changed.
    game.cells[CellIndex(19, 9)] = 7;
    game.tilesLeft = 33;

    game.NewDealWithSeed(3);
    EXPECT_EQ(hookRecord.calls, 1);
    EXPECT_EQ(hookRecord.seen, &game);
    // The board and counters were untouched when the cue ran.
    EXPECT_EQ(hookRecord.cornerAtCall, 7);
    EXPECT_EQ(hookRecord.tilesLeftAtCall, 33);

    game.NewDeal();
    EXPECT_EQ(hookRecord.calls, 2);
    // The second call sees the tile count left by the first deal, and shows that NewDeal runs the
    // hook as well.
    EXPECT_EQ(hookRecord.tilesLeftAtCall, 144);
}

TEST(Deal, NoCueSetIsFine) {
    Game game;
    game.NewDealWithSeed(3);
    EXPECT_EQ(game.tilesLeft, 144);
}

TEST(Deal, CalendarDealUsesTheTimeInSeconds) {
    // The deal reads the clock itself; it must match a seeded deal of some
    // second between the two readings taken around it.
    Game game;
    const std::time_t before = std::time(nullptr);
    game.NewDeal();
    const std::time_t after = std::time(nullptr);
    bool matched = false;
    // The loop tries each second from before to after, usually just one, so the test holds even if
    // the second changes during the deal. The cast keeps the low 32 bits, the width of a seed.
    for (std::time_t t = before; t <= after && !matched; ++t) {
        Game seeded;
        seeded.NewDealWithSeed(static_cast<std::uint32_t>(t));
        matched = seeded.cells == game.cells;
    }
    EXPECT_TRUE(matched) << FormatBoard(game.cells);
}

TEST(Game, StartsEmptyWithEverythingOff) {
    Game game;
    for (CellCode code : game.cells) ASSERT_EQ(code, EmptyCell);
    EXPECT_EQ(game.tilesLeft, 0);
    EXPECT_EQ(game.historyCount, 0);
    EXPECT_EQ(game.selectionActive, 0);
    EXPECT_EQ(game.hintShown, 0);
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_EQ(game.gravityOn, 0);
    EXPECT_EQ(game.clockRunning, 0);
    EXPECT_EQ(game.elapsedSeconds, 0);
    EXPECT_EQ(CheckInvariants(game), "");
    EXPECT_FALSE(game.HasAnyMove());
    // With no history Undo has nothing to restore and asks for no repaint.
    EXPECT_EQ(game.Undo(), RepaintRequest::NoRepaint);
}
