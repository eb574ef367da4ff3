// The three persisted options as menu command ids, and the operations that
// carry them between the score file and the program.
#pragma once

#include <cstdint>

/* Zero until LoadSettings; afterwards each holds one id of its pair. */
extern std::int32_t savedDifficulty;
extern std::int32_t savedSound;
extern std::int32_t savedSizeMode;

/* Run once while the main window is created: reads the options, making the
   file with defaults where there is none. */
void LoadSettings();
/* Writes back the options the player changed since they were last loaded
   or saved, the six entries and the other options as the file holds them
   (so a file that could not be read at the start keeps its own options). */
void SaveSettings();
/* SaveSettings only when an option changed: run after every command, so a
   kill or a crash loses no option. */
void KeepChangedSettings();
