/*
 * Follows one deal from its first removal to its end, so that the statistics count it once as
 * played and once as cleared or lost, and lays those statistics out as text. Dealt clears the two
 * flags, AfterPress sets played, and Cleared or Lost sets ended. Leave has to run before Dealt,
 * which overwrites the flags and the setting that a loss is counted under.
 */
#include "session/deal_play.h"

#include <ctime>

void DealPlay::Leave() { Lost(); }

void DealPlay::Dealt(const Game& game, std::uint32_t seed) {
    number = DealNumberOf(seed);
    setting = SettingIndex(game.difficulty, game.gravityOn != 0);
    played = false;
    ended = false;
}

void DealPlay::Resumed(const Game& game, std::uint32_t resumedNumber) {
    Dealt(game, resumedNumber);
    // Set here and not through AfterPress, which would count the deal as played a second time.
    played = true;
}

void DealPlay::AfterPress(const Game& game) {
    if (played || game.historyCount == 0) return;
    played = true;
    statistics.DealPlayed(setting);
    if (keep) keep(setting, statistics.Of(setting));
}

void DealPlay::Cleared(std::int32_t seconds) {
    if (!InProgress()) return;
    // Once ended is set, the Leave before the next deal finds nothing in progress and adds no loss
    // to this clear.
    ended = true;
    statistics.DealCleared(setting, seconds);
    if (keep) keep(setting, statistics.Of(setting));
}

void DealPlay::Lost() {
    if (!InProgress()) return;
    ended = true;
    statistics.DealLost(setting);
    if (keep) keep(setting, statistics.Of(setting));
}

void DealPlay::Reset() {
    statistics.Reset();
    // The deal in play starts the new count only if it is played from here.
    ended = played;
    if (keep)
        for (int each = 0; each < StatisticsSettings; ++each) keep(each, statistics.Of(each));
}

void DealPlay::Load(const std::function<std::optional<std::string>(const char* name)>& read) {
    for (int setting = 0; setting < StatisticsSettings; ++setting) {
        const std::optional<std::string> text = read(StatisticsNames[setting]);
        const std::optional<SettingStatistics> kept = text ? SettingStatistics::FromText(*text) : std::nullopt;
        // Assigned directly, without calling keep, so loading writes nothing back to the shell.
        statistics.Of(setting) = kept.value_or(SettingStatistics{});
    }
}

std::uint32_t DealPlay::DealOfToday(std::int32_t difficulty, bool gravity) const {
    const std::time_t seconds = static_cast<std::time_t>(now ? now() : static_cast<std::int64_t>(std::time(nullptr)));
    std::tm date{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of gmtime_r.
    gmtime_s(&date, &seconds);
#else
    gmtime_r(&seconds, &date);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so March 2025 arrives as 125 and 2.
    return DealOfTheDay(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, difficulty, gravity);
}

namespace {

std::string Time(std::uint32_t seconds, bool any) {
    if (!any) return "-";
    std::string text = std::to_string(seconds / 60) + ":";
    // 65 seconds give "1:05"; minutes are not split into hours, so 3600 give "60:00".
    if (seconds % 60 < 10) text += '0';
    return text + std::to_string(seconds % 60);
}

// {1} to {8} from `values`; the table's texts never pass through printf.
std::string Substitute(const std::string& pattern, const std::string (&values)[8]) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Text put in is not scanned again, so braces inside a setting's name stay as they are. A
        // lone '{' or "{9}" is copied unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '8' &&
            pattern[i + 2] == '}') {
            text += values[pattern[i + 1] - '1'];
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

std::string StatisticsTable(const Statistics& statistics, const StatisticsWords& words) {
    std::string table;
    for (int setting = 0; setting < StatisticsSettings; ++setting) {
        const SettingStatistics& s = statistics.Of(setting);
        const std::string values[8] = {words.settings[setting],
                                       std::to_string(s.played),
                                       std::to_string(s.cleared),
                                       std::to_string(s.ClearedPerMille() / 10),
                                       std::to_string(s.streak),
                                       std::to_string(s.bestStreak),
                                       Time(s.bestSeconds, s.cleared > 0),
                                       Time(s.MeanSeconds(), s.cleared > 0)};
        table += Substitute(words.row, values) + "\n";
    }
    return table + "\n" + words.closing;
}
