/*
 * Moves three option globals to and from the score file, through a store that lives for one call.
 */
#include "scores/settings.h"

#include "scores/score_file_win.h"
#include "scores/score_operations.h"

std::int32_t savedDifficulty = 0;
std::int32_t savedSound = 0;
std::int32_t savedSizeMode = 0;

void LoadSettings() {
    Win32ScoreStore store;
    ScoreSettings settings = LoadSettingsFrom(store);
    savedDifficulty = settings.difficulty;
    savedSound = settings.sound;
    savedSizeMode = settings.sizeMode;
}

void SaveSettings() {
    Win32ScoreStore store;
    // Order must match ScoreSettings' fields: all are int32, so a swap would still compile.
    SaveSettingsTo(store, {savedDifficulty, savedSound, savedSizeMode});
}
