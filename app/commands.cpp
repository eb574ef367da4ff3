// The menu commands and the three two-way options. An option's value is the
// command id of its checked menu item, in the Game, the saved settings and
// the score file alike.
#include "app/commands.h"

#include "app/clock_and_sound.h"
#include "app/paint.h"
#include "app/shell_state.h"
#include "app/window_placement.h"
#include "scores/record_dialog.h"
#include "scores/settings.h"
#include "scores/shown_text.h"

namespace {

void MarkPair(HMENU menu, int id, int first, int second) {
    if (id == first) {
        CheckMenuItem(menu, first, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(menu, second, MF_BYCOMMAND | MF_UNCHECKED);
    } else if (id == second) {
        CheckMenuItem(menu, first, MF_BYCOMMAND | MF_UNCHECKED);
        CheckMenuItem(menu, second, MF_BYCOMMAND | MF_CHECKED);
    }
}

void RepaintWithErase(HWND window) { InvalidateRect(window, nullptr, TRUE); }

void RepaintIfAsked(HWND window, RepaintRequest request) {
    if (request == RepaintRequest::RepaintErase) RepaintWithErase(window);
}

// Difficulty and sound change alike: choosing the checked item again does
// nothing; otherwise mark it, deal and repaint.
bool ChangeDealingOption(HWND window, int id, std::int32_t current, void (*mark)(HMENU, int)) {
    if (current == id) return false;
    mark(GetMenu(window), id);
    theGame->NewDeal();
    RepaintWithErase(window);
    return true;
}

// Only Yes acts. Escape and the close button answer IDCANCEL under Wine, and
// a player backing out must not lose the game.
bool Confirmed(HWND window, const char* question, const char* caption) {
    return ShowBox(window, question, caption, MB_YESNO) == IDYES;
}

}  // namespace

void HandleCommand(HWND window, int commandId) {
    switch (commandId) {
    case ID_GAME_NEW:
        if (!Confirmed(window, "新しいゲーム?", "新しいゲーム")) return;
        StartNewGame(window);
        scoreCheckArmed = 1;
        break;
    case ID_GAME_UNDO:
        RepaintIfAsked(window, theGame->Undo());
        break;
    case ID_GAME_HINT:
        RepaintIfAsked(window, theGame->ShowHint());
        break;
    case ID_GAME_HIGHSCORE:
        ShowHighScores(window);
        break;
    case ID_GAME_QUIT:
        if (!Confirmed(window, "終了?", "終了")) return;
        KillTimer(window, ClockTimerId);
        PostQuitMessage(0);
        break;
    case ID_OPTION_GRAVITY:
        ToggleGravity(window);
        break;
    case ID_HELP_VERSION:
        ShowAbout(window);
        break;
    case ID_OPTION_EASY:
    case ID_OPTION_NORMAL:
        savedDifficulty = commandId;
        if (ChangeDifficulty(window, commandId)) scoreCheckArmed = 1;
        break;
    case ID_OPTION_SOUND_ON:
    case ID_OPTION_SOUND_OFF:
        savedSound = commandId;
        if (ChangeSound(window, commandId)) scoreCheckArmed = 1;
        break;
    case ID_OPTION_MINI:
    case ID_OPTION_LARGE:
        savedSizeMode = commandId;
        ChangeSizeMode(window, commandId);
        break;
    default:
        break;  // 104 from the accelerators, and anything unknown
    }
}

void StartNewGame(HWND window) {
    RebuildBackBuffer(*theGame, window);
    RepaintWithErase(window);
}

void MarkDifficulty(HMENU menu, int id) {
    theGame->difficulty = id;
    MarkPair(menu, id, ID_OPTION_EASY, ID_OPTION_NORMAL);
}

void MarkSound(HMENU menu, int id) {
    theGame->sound = id;
    MarkPair(menu, id, ID_OPTION_SOUND_ON, ID_OPTION_SOUND_OFF);
}

void MarkSizeMode(HMENU menu, int id) {
    theGame->sizeMode = id;
    MarkPair(menu, id, ID_OPTION_MINI, ID_OPTION_LARGE);
}

void ToggleGravity(HWND window) {
    HMENU menu = GetMenu(window);
    if (!theGame->gravityOn) {
        CheckMenuItem(menu, ID_OPTION_GRAVITY, MF_BYCOMMAND | MF_CHECKED);
        theGame->NewDeal();
        theGame->gravityOn = 1;
    } else {
        CheckMenuItem(menu, ID_OPTION_GRAVITY, MF_BYCOMMAND | MF_UNCHECKED);
        theGame->NewDeal();
        theGame->gravityOn = 0;
    }
    RepaintWithErase(window);
}

bool ChangeDifficulty(HWND window, int id) {
    return ChangeDealingOption(window, id, theGame->difficulty, MarkDifficulty);
}

bool ChangeSound(HWND window, int id) { return ChangeDealingOption(window, id, theGame->sound, MarkSound); }

void ChangeSizeMode(HWND window, int id) {
    if (theGame->sizeMode == id) return;
    MarkSizeMode(GetMenu(window), id);
    GetClientRect(window, &clientRect);
    PlaceWindow(window, id);
    RebuildBackBuffer(*theGame, window);
    RepaintWithErase(window);
}

void ShowAbout(HWND window) { ShowBox(window, "Pailoom ver0.20", "about Pailoom", MB_OK); }
