/*
 * Keeps each setting's counters, derives rates from them, and turns one setting into a line of
 * text and back. The Deal methods change the counters, and FromText accepts only counters that
 * play could produce. DealPlayed must therefore come before DealCleared for the same deal, or
 * cleared may pass played and the saved text is refused. A setting must be 0 to 3, as SettingIndex
 * gives.
 */
#include "session/statistics.h"

#include <cstdio>

std::uint32_t SettingStatistics::ClearedPerMille() const {
    // Widened first, since cleared * 1000 can pass 32 bits; 2 of 3 gives 2000 / 3 = 666.
    return played == 0 ? 0 : static_cast<std::uint32_t>(std::uint64_t{cleared} * 1000 / played);
}

std::uint32_t SettingStatistics::MeanSeconds() const {
    // Adding half the divisor rounds to nearest: 7 seconds over 2 clears is (7 + 1) / 2 = 4.
    return cleared == 0 ? 0 : static_cast<std::uint32_t>((totalSeconds + cleared / 2) / cleared);
}

std::string SettingStatistics::Text() const {
    // The longest text is five 10-digit numbers, one of 20 digits and five spaces: 75 characters
    // and the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "%lu %lu %lu %lu %lu %llu", static_cast<unsigned long>(played),
                  static_cast<unsigned long>(cleared), static_cast<unsigned long>(streak),
                  static_cast<unsigned long>(bestStreak), static_cast<unsigned long>(bestSeconds),
                  static_cast<unsigned long long>(totalSeconds));
    return text;
}

std::optional<SettingStatistics> SettingStatistics::FromText(std::string_view text) {
    std::uint64_t numbers[6] = {};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ' ') return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        // Reads up to 20 digits, one more than allowed, so that a too long number shows up below.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 20) {
            numbers[i] = numbers[i] * 10 + static_cast<std::uint64_t>(text[at] - '0');
            ++at;
        }
        // Nineteen digits always fit 64 bits. Refusing leading zeros leaves each number one
        // spelling, the one Text writes.
        if (at == start || at - start > 19 || (text[start] == '0' && at - start > 1)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    SettingStatistics s;
    for (int i = 0; i < 5; ++i)
        if (numbers[i] > 0xFFFFFFFFu) return std::nullopt;
    s.played = static_cast<std::uint32_t>(numbers[0]);
    s.cleared = static_cast<std::uint32_t>(numbers[1]);
    s.streak = static_cast<std::uint32_t>(numbers[2]);
    s.bestStreak = static_cast<std::uint32_t>(numbers[3]);
    s.bestSeconds = static_cast<std::uint32_t>(numbers[4]);
    s.totalSeconds = numbers[5];
    // What play can make: every clear took between the best time and the
    // clock's limit, and no streak outruns the clears.
    if (s.cleared > s.played || s.streak > s.bestStreak || s.bestStreak > s.cleared) return std::nullopt;
    if (s.bestSeconds > static_cast<std::uint32_t>(ClockLimit)) return std::nullopt;
    // The range check below forces only the total to 0 here, not the best time.
    if (s.cleared == 0 && (s.bestSeconds != 0 || s.totalSeconds != 0)) return std::nullopt;
    if (s.totalSeconds < std::uint64_t{s.bestSeconds} * s.cleared ||
        s.totalSeconds > std::uint64_t{ClockLimit} * s.cleared)
        return std::nullopt;
    return s;
}

void Statistics::DealPlayed(int setting) { ++of_[setting].played; }

void Statistics::DealCleared(int setting, std::int32_t seconds) {
    SettingStatistics& s = of_[setting];
    // Clamped to 0..ClockLimit, the range FromText demands.
    const std::uint32_t time = static_cast<std::uint32_t>(seconds < 0            ? 0
                                                          : seconds > ClockLimit ? ClockLimit
                                                                                 : seconds);
    ++s.cleared;
    ++s.streak;
    if (s.streak > s.bestStreak) s.bestStreak = s.streak;
    // bestSeconds is 0 before the first clear, which no time could beat, so the first clear sets
    // it outright.
    if (s.cleared == 1 || time < s.bestSeconds) s.bestSeconds = time;
    s.totalSeconds += time;
}

void Statistics::DealLost(int setting) { of_[setting].streak = 0; }
