/*
 * Moves the three options between the globals and the score file, with a new store for each call.
 * The snapshot in keptSettings decides which options count as changed.
 */
#include "scores/settings.h"

#include "scores/score_file_win.h"
#include "scores/score_operations.h"

std::int32_t savedDifficulty = 0;
std::int32_t savedSound = 0;
std::int32_t savedSizeMode = 0;

namespace {

// The options as last loaded or saved: a difference is the player's change.
ScoreSettings keptSettings;

ScoreSettings Current() { return {savedDifficulty, savedSound, savedSizeMode}; }

}  // namespace

void LoadSettings() {
    Win32ScoreStore store;
    ScoreSettings settings = LoadSettingsFrom(store);
    savedDifficulty = settings.difficulty;
    savedSound = settings.sound;
    savedSizeMode = settings.sizeMode;
    keptSettings = settings;
}

void SaveSettings() {
    Win32ScoreStore store;
    // A failed save leaves keptSettings as it was, so the next KeepChangedSettings still sees the
    // difference and tries again.
    SaveChangedSettingsTo(store, Current(), keptSettings);
}

void KeepChangedSettings() {
    if (!(Current() == keptSettings)) SaveSettings();
}
