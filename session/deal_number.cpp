/*
 * Converts between deal numbers, address fragments and DealName, and picks the deal of the day.
 * Typed numbers and the digits ending an address share ParseDealNumber, so both obey one range.
 * DealOfTheDay deals and solves on a Game of its own, apart from the board in play.
 */
#include "session/deal_number.h"

#include "game/solver.h"

std::optional<std::uint32_t> ParseDealNumber(std::string_view text) {
    // 4294967295 has ten digits, so the sum below fits in 64 bits; 4294967296 has ten too and is
    // refused after the loop.
    if (text.empty() || text.size() > 10 || text[0] == '0') return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string DealAddress(const DealName& deal) {
    std::string address = deal.difficulty == ID_OPTION_EASY ? "#easy-" : "#normal-";
    if (deal.gravity) address += "gravity-";
    return address + std::to_string(deal.number);
}

std::optional<DealName> ParseDealAddress(std::string_view fragment) {
    if (!fragment.empty() && fragment[0] == '#') fragment.remove_prefix(1);
    DealName deal;
    auto take = [&fragment](std::string_view prefix) {
        if (fragment.substr(0, prefix.size()) != prefix) return false;
        fragment.remove_prefix(prefix.size());
        return true;
    };
    if (take("easy-"))
        deal.difficulty = ID_OPTION_EASY;
    else if (take("normal-"))
        deal.difficulty = ID_OPTION_NORMAL;
    else
        return std::nullopt;
    // "easy-gravity-7" is "gravity-7" by now; take cuts a prefix only when it matches, so "7" is
    // left for the number.
    deal.gravity = take("gravity-");
    const std::optional<std::uint32_t> number = ParseDealNumber(fragment);
    if (!number) return std::nullopt;
    deal.number = *number;
    return deal;
}

std::uint32_t DealOfTheDay(int year, int month, int day, std::int32_t difficulty, bool gravity, int tries) {
    std::uint32_t number = DealNumberOf(static_cast<std::uint32_t>(year * 10000 + month * 100 + day));
    Game game;
    game.difficulty = difficulty;
    game.gravityOn = gravity ? 1 : 0;
    SolveBudget budget;
    budget.maxPositions = DealOfTheDayPositions;
    for (int i = 0; i < tries; ++i, number = NextDealNumber(number)) {
        game.NewDealWithSeed(number);
        // On the last try this breaks before the loop steps on, so the number returned is one that
        // was dealt.
        if (SolveBoard(game.cells, gravity, budget).answer == SolveAnswer::Clearable || i + 1 == tries) break;
    }
    return number;
}
