// The deal in play as the statistics and the deal numbers see it: its
// number, whether it has been played (a pair removed) and whether it has
// ended, and the player's statistics. Owned by the shell like the Game; the
// session changes it through SessionState::deals.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "session/deal_number.h"
#include "session/statistics.h"

struct DealPlay {
    std::uint32_t number = 0;  // the deal in play (its seed); 0 before the first
    bool played = false;       // a pair removed: it counts
    bool ended = false;        // cleared or lost, counted once
    int setting = 1;           // SettingIndex of the deal in play
    Statistics statistics;
    // The shell writes a setting's text here as soon as it changes.
    std::function<void(int setting, const SettingStatistics&)> keep;
    // Seconds since the epoch, for the deal of the day's UTC date; empty for the clock.
    std::function<std::int64_t()> now;

    /* A new deal replaces this one: left unfinished after it was played, it is lost. */
    void Leave();
    /* `game` has just been dealt from `seed`. */
    void Dealt(const Game& game, std::uint32_t seed);
    /* `game` was resumed, dealt from `number` and played in an earlier run:
       counted already, and in progress. */
    void Resumed(const Game& game, std::uint32_t number);
    /* After a press: the first removal counts the deal. */
    void AfterPress(const Game& game);
    void Cleared(std::int32_t seconds);
    void Lost();
    void Reset();
    /* Each setting's kept text by its StatisticsNames name (nothing when
       missing): a text FromText refuses starts that setting again, the rest
       are kept. */
    void Load(const std::function<std::optional<std::string>(const char* name)>& read);
    /* A game is in progress from its first removal until it ends. */
    bool InProgress() const { return played && !ended; }
    /* The deal of the day at these settings, for today's UTC date. */
    std::uint32_t DealOfToday(std::int32_t difficulty, bool gravity) const;
};

/* The words of the statistics table, from the shell's string table (UTF-8):
   one row pattern with {1} (the setting's name) to {8} (played, cleared,
   share cleared in per cent, current streak, best streak, best time, mean
   time), the four settings' names, and the closing line (the reset question). */
struct StatisticsWords {
    std::string row;
    std::string settings[StatisticsSettings];
    std::string closing;
};

/* The table: one row per setting, times as m:ss ("-" while nothing is cleared). */
std::string StatisticsTable(const Statistics& statistics, const StatisticsWords& words);
