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
        if (expected) EXPECT_EQ(*read, *expected) << picture;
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

}  // namespace
