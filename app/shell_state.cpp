/*
 * Defines the shell's globals with their starting values and bundles them with the saved options
 * into a Session on request.
 */
#include "app/shell_state.h"

#include "scores/settings.h"

HINSTANCE appInstance = nullptr;
wchar_t windowTitle[100] = {};
wchar_t windowClassName[100] = {};
Game* theGame = nullptr;
BYTE scoreCheckArmed = 1;
char playerName[10] = {};
RECT clientRect = {};
HBITMAP miniPanelSheet = nullptr;
HBITMAP miniTileSheet = nullptr;
HBITMAP largePanelSheet = nullptr;
HBITMAP largeTileSheet = nullptr;
HBITMAP backBuffer = nullptr;
bool clearAnnounced = false;
bool solvableOnly = false;
Language language = LanguageAt(0);
LanguageList languages;

Session ShellSession() {
    // languages.size() is read at this call, so a session made before the list is filled counts no
    // languages.
    return Session({*theGame, scoreCheckArmed, clearAnnounced, savedDifficulty, savedSound, savedSizeMode, playerName,
                    &solvableOnly, SolvabilityBudgetMs, &language, languages.size()});
}
