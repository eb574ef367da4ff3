// The game in progress kept for the next start, in the player's folder as
// %LOCALAPPDATA%\Pailoom\Pailoom.sav (written whole), the clock paused while
// the window is minimised, and the window's place kept in the registry.
#pragma once

#include <windows.h>

#include "session/resume.h"

/* "Pailoom.sav" beside the record's fallback place. */
class SavedGameFile : public GameStore {
public:
    std::optional<std::vector<std::uint8_t>> Read() override;
    void Write(const std::vector<std::uint8_t>& bytes) override;
    void Remove() override;
};

/* After the session's Start: the saved game instead of the first deal. */
void ResumeSavedGame();
/* After every event that may change the game: kept as the session says. */
void KeepShellGame(bool leaving = false);
/* The game-over box closed: the solver's offer to go back, answered at once. */
void OfferAfterDeadEnd(HWND window);
/* WM_SIZE: the clock's timer stops while minimised and runs again after. */
void PauseClockWhileMinimised(HWND window, WPARAM sizeType);

/* The window's top-left as kept (WindowLeft, WindowTop under the user's key)
   when it still lies on a screen; after PlaceWindow at the start. */
void MoveToKeptPlace(HWND window);
/* The window's top-left into the registry (at a move's end and at the exit). */
void KeepWindowPlace(HWND window);
