// Deals named by number: the seed that made the board, 1 to 4294967295, so
// a number with its difficulty and gravity gives the same board in both
// shells and in pailoom-solve. The page writes the deal in play into its
// address as "#easy-N", "#normal-N", "#easy-gravity-N" or "#normal-gravity-N".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

struct DealName {
    std::int32_t difficulty = ID_OPTION_NORMAL;
    bool gravity = false;
    std::uint32_t number = 1;
};

/* The number as the player types it: decimal digits only (no sign, no
   spaces, no leading zero), 1 to 4294967295. */
std::optional<std::uint32_t> ParseDealNumber(std::string_view text);

/* "#normal-gravity-42", say. */
std::string DealAddress(const DealName& deal);
/* The address's fragment, with or without its '#'; nothing for any other
   text, so a stray fragment never deals. */
std::optional<DealName> ParseDealAddress(std::string_view fragment);

/* The number after `number`: 4294967295 is followed by 1 (0 names no deal). */
constexpr std::uint32_t NextDealNumber(std::uint32_t number) { return number == 0xFFFFFFFFu ? 1u : number + 1u; }

/* A deal's number never 0: the calendar time a deal without a chosen seed
   takes is 0 only at the epoch's first second. */
constexpr std::uint32_t DealNumberOf(std::uint32_t seed) { return seed == 0 ? 1u : seed; }

/* Positions each deal of the day's search may expand: a count, not a time,
   so every machine settles on the same deal. */
constexpr std::int64_t DealOfTheDayPositions = 200000;

/* The deal of the day at these settings: the first number from YYYYMMDD of
   the given UTC date onwards whose deal the solver proves clearable within
   DealOfTheDayPositions (at most `tries` numbers; the last one tried when
   none is proved). */
std::uint32_t DealOfTheDay(int year, int month, int day, std::int32_t difficulty, bool gravity, int tries = 1000);
