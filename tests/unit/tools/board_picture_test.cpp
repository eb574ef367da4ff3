// pailoom-solve reads boards with a reader of its own; it must read every
// picture as the tests' reference reader does, and refuse the same ones.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/board_sets.h"
#include "tests/support/picture.h"
#include "tools/solve/board_picture.h"

namespace {

TEST(BoardPicture, ReadsEveryPictureAsTheReferenceDoes) {
    const char* const pictures[] = {
        "",
        "0",
        "*0",
        "..z",
        "0123456789abcdefgh/1/2/3/4/5/6/7",
        "01/*1.0/./../ab",
        // Refused by both.
        "0/1/2/3/4/5/6/7/8",
        "0123456789abcdefghi",
        "*",
        "*.",
        "0*",
        "A",
        "0 1",
        "**0",
    };
    for (const char* picture : pictures) {
        const auto expected = support::ParsePicture(picture);
        const auto read = ParseBoardPicture(picture);
        ASSERT_EQ(read.has_value(), expected.has_value()) << picture;
        if (expected) {
            EXPECT_EQ(*read, *expected) << picture;
        }
    }
}

TEST(BoardPicture, ReadsBackTheBoardSets) {
    for (const char* name : support::BoardSetNames) {
        for (const support::Board& board : support::BoardSet(name)) {
            const std::string picture = support::Picture(board);
            const auto read = ParseBoardPicture(picture);
            ASSERT_TRUE(read) << name << ": " << picture;
            EXPECT_EQ(*read, board) << name << ": " << picture;
        }
    }
}

// Each kind as often as a deal can leave it: never odd, never above four,
// a highlighted tile counted as its kind.
TEST(BoardPicture, OnlyBoardsADealCanMakePass) {
    struct Case {
        const char* picture;
        const char* refusal;  // nullptr: a deal can make it
    };
    const Case cases[] = {
        {".", nullptr},
        {"0000/11/zz", nullptr},
        {"*00/11", nullptr},
        {"0", "kind 0 is on the board once"},
        {"00*0", "kind 0 is on the board 3 times"},
        {"11/1/11/*1", "kind 1 is on the board 6 times"},
        {"0000/y", "kind y is on the board once"},
    };
    for (const Case& c : cases) {
        const auto board = ParseBoardPicture(c.picture);
        ASSERT_TRUE(board) << c.picture;
        const auto why = WhyNoDealMakes(*board);
        if (!c.refusal) {
            EXPECT_FALSE(why) << c.picture << ": " << *why;
            continue;
        }
        ASSERT_TRUE(why) << c.picture;
        EXPECT_NE(why->find(c.refusal), std::string::npos) << c.picture << ": " << *why;
    }
}

}  // namespace

TEST(BoardPicture, AShownDealReadsBackAsTheDeal) {
    // The deals a number names in either difficulty, a highlighted tile and an emptied cell too.
    for (std::int32_t difficulty : {ID_OPTION_EASY, ID_OPTION_NORMAL}) {
        Game game;
        game.difficulty = difficulty;
        game.NewDealWithSeed(4294967295u);
        game.cells[CellIndex(1, 1)] = EmptyCell;
        game.cells[CellIndex(2, 1)] += HighlightOffset;
        const std::string picture = BoardPictureOf(game.cells);
        EXPECT_EQ(picture.size(), 8u * 18u + 7u + 1u) << picture;
        const std::optional<Snapshot> read = ParseBoardPicture(picture);
        ASSERT_TRUE(read) << picture;
        EXPECT_EQ(*read, game.cells) << picture;
    }
}
