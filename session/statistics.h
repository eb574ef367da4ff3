// The player's statistics for each setting (Easy or Normal, gravity off or
// on): deals played (a deal counts once a pair is removed), cleared, the
// current and best streak of clears, the best and the total clear time.
// Each setting is kept as a text of its own, so a damaged one starts again
// and the others stay.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

struct SettingStatistics {
    std::uint32_t played = 0;
    std::uint32_t cleared = 0;
    std::uint32_t streak = 0;  // clears in a row, up to the last deal played
    std::uint32_t bestStreak = 0;
    std::uint32_t bestSeconds = 0;   // 0 while nothing is cleared
    std::uint64_t totalSeconds = 0;  // of every clear, for the mean

    /* Per mille of the deals played that were cleared, rounded down; 0 when none was played. */
    std::uint32_t ClearedPerMille() const;
    /* The mean clear time in whole seconds, rounded to nearest; 0 when nothing was cleared. */
    std::uint32_t MeanSeconds() const;

    /* "played cleared streak best-streak best-seconds total-seconds". */
    std::string Text() const;
    /* Nothing unless the text is six such numbers that could have come
       from play (cleared <= played, streaks no longer than the clears, the
       times within the clock's range). */
    static std::optional<SettingStatistics> FromText(std::string_view text);
};

constexpr int StatisticsSettings = 4;

/* 0 Easy, 1 Normal, 2 Easy with gravity, 3 Normal with gravity. */
constexpr int SettingIndex(std::int32_t difficulty, bool gravity) {
    return (difficulty == ID_OPTION_EASY ? 0 : 1) + (gravity ? 2 : 0);
}

/* The names each setting's text is kept under (registry values, storage keys). */
constexpr const char* StatisticsNames[StatisticsSettings] = {"StatsEasy", "StatsNormal", "StatsEasyGravity",
                                                             "StatsNormalGravity"};

/* The events that change them. A deal is played from its first removal; a
   played deal ends cleared, lost (a dead end, or left for another deal) or
   still in play. */
class Statistics {
public:
    SettingStatistics& Of(int setting) { return of_[setting]; }
    const SettingStatistics& Of(int setting) const { return of_[setting]; }

    void DealPlayed(int setting);
    void DealCleared(int setting, std::int32_t seconds);
    void DealLost(int setting);
    void Reset() { of_ = {}; }

private:
    std::array<SettingStatistics, StatisticsSettings> of_{};
};
