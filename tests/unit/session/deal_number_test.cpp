// Deals named by number and address: every address names one deal and reads
// back as it, anything else names none, and the deal of the day is the
// first number from the date on whose deal the solver proves clearable.
#include <gtest/gtest.h>

#include "game/solver.h"
#include "session/deal_number.h"

namespace {

// Checks the deal-name functions without a session: addresses written and read back, malformed
// text refused, the number sequence, and the deal of the day. That last one is compared with
// Proved, which deals a number's board and runs the solver on it directly, so the check does not
// lean on DealOfTheDay's own search. Both sides must use the limit DealOfTheDayPositions, since a
// different limit could change which number is proved first.
TEST(DealNumber, AddressesReadBackAsTheDealTheyName) {
    const DealName deals[] = {
        {ID_OPTION_EASY, false, 1},
        {ID_OPTION_NORMAL, false, 42},
        {ID_OPTION_EASY, true, 4294967295u},
        {ID_OPTION_NORMAL, true, 20270105},
    };
    const char* const addresses[] = {"#easy-1", "#normal-42", "#easy-gravity-4294967295", "#normal-gravity-20270105"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DealAddress(deals[i]), addresses[i]);
        // Each address is read twice, as "#easy-1" and, with its first character cut off, as
        // "easy-1"; both must give the same deal.
        for (std::string_view text : {std::string_view(addresses[i]), std::string_view(addresses[i]).substr(1)}) {
            const std::optional<DealName> read = ParseDealAddress(text);
            ASSERT_TRUE(read) << text;
            EXPECT_EQ(read->difficulty, deals[i].difficulty) << text;
            EXPECT_EQ(read->gravity, deals[i].gravity) << text;
            EXPECT_EQ(read->number, deals[i].number) << text;
        }
    }
}

TEST(DealNumber, AnythingElseNamesNoDeal) {
    // Near misses are refused, not repaired: 4294967296 is one past what 32 bits hold and would
    // wrap to 0, and "007" would give deal 7 a second address.
    const char* const refused[] = {
        "",
        "#",
        "#easy",
        "#easy-",
        "#easy-0",
        "#easy-007",
        "#easy-4294967296",
        "#easy-99999999999",
        "#easy--1",
        "#easy-+1",
        "#easy-1 ",
        "# easy-1",
        "#Easy-1",
        "#hard-1",
        "#easy-gravity",
        "#gravity-easy-1",
        "#normal-gravity-gravity-1",
        "#easy-1x",
        "##easy-1",
        "#easy-１",
    };
    for (const char* text : refused) EXPECT_FALSE(ParseDealAddress(text)) << text;
    EXPECT_FALSE(ParseDealNumber("0"));
    EXPECT_EQ(ParseDealNumber("4294967295"), 4294967295u);
    EXPECT_FALSE(ParseDealNumber("4294967296"));
}

TEST(DealNumber, NumbersGoOnFromTheLastToTheFirst) {
    EXPECT_EQ(NextDealNumber(1), 2u);
    // Zero names no deal, so the step past the largest number lands on 1 and not on the 0 that
    // plain 32-bit addition would give.
    EXPECT_EQ(NextDealNumber(4294967295u), 1u);
    EXPECT_EQ(DealNumberOf(0), 1u);
    EXPECT_EQ(DealNumberOf(77), 77u);
}

bool Proved(std::uint32_t number, std::int32_t difficulty, bool gravity) {
    Game game;
    game.difficulty = difficulty;
    game.gravityOn = gravity ? 1 : 0;
    game.NewDealWithSeed(number);
    SolveBudget budget;
    budget.maxPositions = DealOfTheDayPositions;
    // Any answer other than Clearable counts as not proved, whatever kept the solver from it.
    return SolveBoard(game.cells, gravity, budget).answer == SolveAnswer::Clearable;
}

TEST(DealNumber, TheDealOfTheDayIsTheFirstProvedFromTheDate) {
    struct Case {
        int year, month, day;
        std::int32_t difficulty;
        bool gravity;
    };
    const Case cases[] = {{2027, 1, 5, ID_OPTION_EASY, false},
                          {2027, 1, 5, ID_OPTION_NORMAL, true},
                          {2026, 12, 31, ID_OPTION_NORMAL, false}};
    for (const Case& c : cases) {
        // The date's digits become the first number to try: 20270000 + 100 + 5 = 20270105.
        const std::uint32_t date = static_cast<std::uint32_t>(c.year * 10000 + c.month * 100 + c.day);
        const std::uint32_t found = DealOfTheDay(c.year, c.month, c.day, c.difficulty, c.gravity);
        SCOPED_TRACE(std::to_string(date) + (c.gravity ? " gravity" : ""));
        ASSERT_GE(found, date);
        EXPECT_TRUE(Proved(found, c.difficulty, c.gravity));
        // The numbers passed over must all fail the proof; when the date's own deal is proved,
        // there are none to check.
        for (std::uint32_t before = date; before < found; ++before)
            EXPECT_FALSE(Proved(before, c.difficulty, c.gravity)) << before;
        EXPECT_EQ(DealOfTheDay(c.year, c.month, c.day, c.difficulty, c.gravity), found) << "the same every time";
    }
}

TEST(DealNumber, TheDealOfTheDayGivesUpOnTheLastNumberTried) {
    // One try: the date's own deal, though the solver does not prove it.
    ASSERT_FALSE(Proved(20270105u, ID_OPTION_NORMAL, false));
    // The last argument caps the tries, so the number returned can be one the solver has not
    // proved.
    EXPECT_EQ(DealOfTheDay(2027, 1, 5, ID_OPTION_NORMAL, false, 1), 20270105u);
}

}  // namespace
