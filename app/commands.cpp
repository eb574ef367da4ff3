// The menu commands: what the session answers turned into menu marks,
// window placement, repaints and boxes.
#include "app/commands.h"

#include "app/boxes.h"
#include "app/clock_and_sound.h"
#include "app/end_of_game.h"
#include "app/language.h"
#include "app/menu_marks.h"
#include "app/panel_sheets.h"
#include "app/paint.h"
#include "app/record_check.h"
#include "app/shell_state.h"
#include "app/user_settings.h"
#include "app/window_placement.h"

namespace {

// The registry keeps the choice at once, so a run that ends any way at all
// still leaves it for the next.
void MarkAndKeepSolvableOnly(HMENU menu) {
    MarkSolvableOnly(menu, solvableOnly);
    WriteSolvableOnly(solvableOnly);
}

void Remark(HWND window, Marks marks) {
    HMENU menu = GetMenu(window);
    switch (marks) {
    case Marks::None:
        break;
    case Marks::Difficulty:
        MarkDifficulty(menu, theGame->difficulty);
        break;
    case Marks::Sound:
        MarkSound(menu, theGame->sound);
        break;
    case Marks::SizeMode:
        MarkSizeMode(menu, theGame->sizeMode);
        break;
    case Marks::Gravity:
        MarkGravity(menu, theGame->gravityOn != 0);
        break;
    case Marks::SolvableOnly:
        MarkAndKeepSolvableOnly(menu);
        break;
    case Marks::Language:
        MarkLanguage(menu, language);
        WriteLanguageCode(languages[IndexOf(language)].code);
        break;
    }
}

// The words go, the game stays: a menu of the new language with every mark
// as it was, its panel sheets, and the window fitted to the new bar (which
// may wrap onto another line) where it stands.
void Relabel(HWND window) {
    UseLanguage(language);
    HMENU fresh = LoadLanguageMenu(appInstance);
    if (fresh) {
        HMENU old = GetMenu(window);
        MarkEveryChoice(fresh);
        SetMenu(window, fresh);
        if (old) DestroyMenu(old);
    }
    LoadPanelSheets(appInstance);
    RefitWindow(window, theGame->sizeMode);
}

// Only Yes acts. Escape and the close button answer IDCANCEL under Wine, and
// a player backing out must not lose the game.
bool Confirmed(HWND window, const Box& question) { return ShowBox(window, appInstance, question) == IDYES; }

void CarryOut(HWND window, const CommandOutcome& outcome) {
    PlaySoundPlan(*theGame, outcome.sound);
    if (outcome.quit) {
        KillTimer(window, ClockTimerId);
        PostQuitMessage(0);
        return;
    }
    if (outcome.relabel) Relabel(window);
    Remark(window, outcome.marks);
    if (outcome.placeWindow) {
        GetClientRect(window, &clientRect);
        PlaceWindow(window, theGame->sizeMode);
    }
    if (outcome.rebuildBackBuffer) RebuildBackBuffer(*theGame, window);
    if (outcome.repaint != RepaintRequest::NoRepaint)
        InvalidateRect(window, nullptr, outcome.repaint == RepaintRequest::RepaintErase);
    // The solver's undo offer: only Yes undoes.
    if (outcome.box && outcome.undoOnYes > 0) {
        if (Confirmed(window, *outcome.box)) CarryOut(window, ShellSession().UndoBack(outcome.undoOnYes));
    } else if (outcome.box) {
        ShowBox(window, appInstance, *outcome.box);
    }
    if (outcome.showTable) ShowHighScores(window, appInstance);
}

}  // namespace

void HandleCommand(HWND window, int commandId) {
    // The window is disabled while a box is open: a command now is input
    // queued before the box, which would open a second box under the first.
    if (AnyBoxOpen()) return;
    const std::optional<Box> question = Session::QuestionBefore(commandId);
    if (question && !Confirmed(window, *question)) return;
    Session session = ShellSession();
    const CommandOutcome outcome = session.Command(commandId);
    if (!outcome.solve) {
        CarryOut(window, outcome);
        return;
    }
    // The solver searches at once, on the window's thread, before anything
    // is carried out: the window waits for it, the budget's second at most.
    const CommandOutcome answered = session.Answer(Search(*outcome.solve, *theGame));
    CarryOut(window, outcome);
    CarryOut(window, answered);
}
