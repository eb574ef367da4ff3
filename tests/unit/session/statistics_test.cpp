// The statistics of each setting: what a series of games makes of them, and
// a kept text read back, or refused when play could not have made it.
#include <gtest/gtest.h>

#include "session/statistics.h"

namespace {

TEST(Statistics, ASeriesOfGamesCountsPlaysClearsStreaksAndTimes) {
    Statistics stats;
    const int easy = SettingIndex(ID_OPTION_EASY, false);
    const int normalGravity = SettingIndex(ID_OPTION_NORMAL, true);
    // Easy: clear 300, clear 200, lose, clear 100, clear 400, clear 500; one Normal gravity loss between.
    const int easyTimes[] = {300, 200, -1, 100, 400, 500};
    for (int time : easyTimes) {
        stats.DealPlayed(easy);
        if (time < 0) {
            stats.DealLost(easy);
            stats.DealPlayed(normalGravity);
            stats.DealLost(normalGravity);
        } else {
            stats.DealCleared(easy, time);
        }
    }
    const SettingStatistics& e = stats.Of(easy);
    EXPECT_EQ(e.played, 6u);
    EXPECT_EQ(e.cleared, 5u);
    EXPECT_EQ(e.streak, 3u);
    EXPECT_EQ(e.bestStreak, 3u);
    EXPECT_EQ(e.bestSeconds, 100u);
    EXPECT_EQ(e.totalSeconds, 1500u);
    EXPECT_EQ(e.MeanSeconds(), 300u);
    EXPECT_EQ(e.ClearedPerMille(), 833u);
    const SettingStatistics& g = stats.Of(normalGravity);
    EXPECT_EQ(g.played, 1u);
    EXPECT_EQ(g.cleared, 0u);
    EXPECT_EQ(g.MeanSeconds(), 0u);
    EXPECT_EQ(g.ClearedPerMille(), 0u);
    EXPECT_EQ(stats.Of(SettingIndex(ID_OPTION_NORMAL, false)).played, 0u) << "other settings untouched";

    for (int setting = 0; setting < StatisticsSettings; ++setting) {
        const SettingStatistics& kept = stats.Of(setting);
        const std::optional<SettingStatistics> read = SettingStatistics::FromText(kept.Text());
        ASSERT_TRUE(read) << kept.Text();
        EXPECT_EQ(read->Text(), kept.Text());
    }
    EXPECT_EQ(e.Text(), "6 5 3 3 100 1500");
    stats.Reset();
    EXPECT_EQ(stats.Of(easy).Text(), "0 0 0 0 0 0");
}

TEST(Statistics, DamagedOrImpossibleTextsStartAgain) {
    const char* const refused[] = {
        "",
        "1 2 3",
        "6 5 3 3 100 1500 7",
        "6 5 3 3 100 1500 ",
        "6  5 3 3 100 1500",
        "6 5 3 3 100 15OO",
        "-6 5 3 3 100 1500",
        "06 5 3 3 100 1500",
        "4294967296 5 3 3 100 1500",
        "4 5 3 3 100 1500",     // more cleared than played
        "6 5 4 3 100 1500",     // the streak past the best
        "6 5 3 6 100 1500",     // the best streak past the clears
        "6 5 3 3 10000 50000",  // a time past the clock's limit
        "6 5 3 3 100 400",      // clears faster than the best
        "6 5 3 3 100 50000",    // clears slower than the clock goes
        "6 0 0 0 100 0",        // a best time without a clear
        "99999999999999999999 0 0 0 0 0",
    };
    for (const char* text : refused) EXPECT_FALSE(SettingStatistics::FromText(text)) << text;
    EXPECT_TRUE(SettingStatistics::FromText("0 0 0 0 0 0"));
    EXPECT_TRUE(SettingStatistics::FromText("9 1 0 1 9999 9999"));
}

}  // namespace
