// The Windows shell's window placement and cues under Wine, through its own
// code: the window grown while its menu bar wraps, drawn again after a
// density change, and a loop that was waiting for its start silenced by
// Sound off. What plays is caught by an ALSA file sink in the test's HOME:
// a file there is a sound that began. Run as
//   shell_wine_test <case> <the sink's folder, as a Unix path>
// and exits non-zero when a check fails.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/clock_and_sound.h"
#include "app/frame_scale.h"
#include "app/shell_state.h"
#include "app/solver_worker.h"
#include "app/window_placement.h"
#include "res/resource.h"
#include "scores/settings.h"
#include "tests/wine/score_file_on_disk.h"

namespace {

std::wstring sinkFolder;  // the sink's folder as Wine names it

/* The sink's files so far: one for each sound that began. */
int SoundsBegun() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((sinkFolder + L"\\out.raw*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

/* Dispatches this thread's messages until `reached` holds; false when a
   minute passes first (a loaded machine is slow, a stuck test is wrong). */
template <class Reached>
/* Dispatches every message but `kept` (0: none kept), which stays queued for
   `reached` to take: one that came between two looks is not lost. */
bool PumpUntil(Reached reached, UINT kept = 0) {
    const ULONGLONG giveUp = GetTickCount64() + 60000;
    while (!reached()) {
        if (GetTickCount64() > giveUp) return false;
        MSG message;
        const UINT below = kept == 0 ? 0 : kept - 1;
        while (PeekMessageW(&message, nullptr, 0, below, PM_REMOVE) ||
               (kept != 0 && PeekMessageW(&message, nullptr, kept + 1, 0xFFFFFFFFu, PM_REMOVE)))
            DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

bool markerFired = false;
void CALLBACK MarkerFires(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    markerFired = true;
}

/* Dispatches until a timer set now, as long as the cue's delay, has fired:
   a cue still waiting from before would have started by then. */
bool PumpPastACuesDelay() {
    markerFired = false;
    if (!SetTimer(nullptr, 0, static_cast<UINT>(DealStartedSound(Game()).startAfterMs), MarkerFires)) return false;
    return PumpUntil([] { return markerFired; });
}

/* The program's Game with its three cues, the saved options of a fresh
   start with sound on, and the deal's hook. */
void SetUpTheGame() {
    static Game game;
    theGame = &game;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    PlatformHandle* sounds[] = {&game.loopSound, &game.gameOverSound, &game.clearSound};
    const int ids[] = {IDW_LOOP, IDW_GAME_OVER, IDW_CLEAR};
    for (int i = 0; i < 3; ++i) {
        HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(ids[i]), "WAVE");
        *sounds[i] = found ? LoadResource(instance, found) : nullptr;
    }
    savedSound = ID_OPTION_SOUND_ON;
    ShellSession().Start();
    game.dealStartedHook = StartLoopSound;
}

/* The Sound command as the shell carries it out. */
void SoundCommand(int id) { PlaySoundPlan(*theGame, ShellSession().Command(id).sound); }

// New game, then Sound off before the deal's loop has begun: the loop waits
// no more and never starts. Sound on deals with a loop that the sink does
// catch, so its silence before means something.
void SoundOffRightAfterADealSilencesTheLoop() {
    SetUpTheGame();
    CHECK(SoundsBegun() == 0);
    ShellSession().Command(ID_GAME_NEW);
    CHECK(CueWaiting());
    SoundCommand(ID_OPTION_SOUND_OFF);
    CHECK(!CueWaiting());
    CHECK(PumpPastACuesDelay());
    CHECK(SoundsBegun() == 0);

    SoundCommand(ID_OPTION_SOUND_ON);
    CHECK(CueWaiting());
    CHECK(PumpUntil([] { return SoundsBegun() == 1; }));
    StopAllSound();
}

// However sound came to be off, a cue whose time comes then does not play,
// and what was to follow it still runs.
bool afterRan = false;
void AfterRuns(HWND) { afterRan = true; }

void AWaitingCueDoesNotStartOnceSoundIsOff() {
    SetUpTheGame();
    Game& game = *theGame;
    CHECK(SoundsBegun() == 0);
    SoundPlan plan = DealStartedSound(game);
    PlaySoundPlan(game, plan, nullptr, AfterRuns);
    CHECK(CueWaiting());
    game.sound = ID_OPTION_SOUND_OFF;
    CHECK(PumpUntil([] { return afterRan; }));
    CHECK(PumpPastACuesDelay());
    CHECK(SoundsBegun() == 0);

    game.sound = ID_OPTION_SOUND_ON;
    PlaySoundPlan(game, plan);
    CHECK(PumpUntil([] { return SoundsBegun() == 1; }));
    StopAllSound();
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

/* A window of the main window's class styles and frame, without a menu. */
HWND MakeWindow() {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"ShellWineTest";
    RegisterClassExW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"ShellWineTest", L"shell", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                        CW_USEDEFAULT, 0, 490, 235, nullptr, nullptr, windowClass.hInstance, nullptr);
    CHECK(window != nullptr);
    if (window) UpdateFrameScale(window);
    return window;
}

/* A bar of `titles` popups, each of one item. */
HMENU MenuBar(int titles, const wchar_t* title) {
    HMENU bar = CreateMenu();
    for (int i = 0; i < titles; ++i) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100 + i, L"Item");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    return bar;
}

/* The bar's first and last titles are on different lines. */
bool BarWraps(HWND window) {
    HMENU bar = GetMenu(window);
    RECT first, last;
    return bar && GetMenuItemRect(window, bar, 0, &first) &&
           GetMenuItemRect(window, bar, GetMenuItemCount(bar) - 1, &last) && last.top > first.top;
}

bool ClientIsTheFrame(HWND window, int sizeMode) {
    RECT client;
    GetClientRect(window, &client);
    const FrameSize frame = FrameSizeFor(sizeMode);
    if (client.right == frame.width * FrameScale() && client.bottom == frame.height * FrameScale()) return true;
    std::printf("client %ld x %ld, frame %d x %d at %d\n", client.right, client.bottom, frame.width, frame.height,
                FrameScale());
    return false;
}

// A bar that wraps onto more lines takes room from the client area: the
// window grows until the frame fits, when placed and when the bar changes
// where it stands (another language's titles), in either size.
void TheWindowGrowsWhileItsMenuBarWraps() {
    for (int sizeMode : {ID_OPTION_MINI, ID_OPTION_LARGE}) {
        HWND window = MakeWindow();
        if (!window) return;
        SetMenu(window, MenuBar(16, L"&Wrapping title"));
        PlaceWindow(window, sizeMode);
        CHECK(BarWraps(window));
        CHECK(ClientIsTheFrame(window, sizeMode));
        DestroyWindow(window);

        window = MakeWindow();
        SetMenu(window, MenuBar(3, L"&Menu"));
        PlaceWindow(window, sizeMode);
        CHECK(!BarWraps(window));
        CHECK(ClientIsTheFrame(window, sizeMode));
        RECT before, after;
        GetWindowRect(window, &before);
        HMENU old = GetMenu(window);
        SetMenu(window, MenuBar(16, L"&Wrapping title"));
        DestroyMenu(old);
        RefitWindow(window, sizeMode);
        CHECK(BarWraps(window));
        CHECK(ClientIsTheFrame(window, sizeMode));
        GetWindowRect(window, &after);
        CHECK(after.left == before.left && after.top == before.top);
        DestroyWindow(window);
    }
}

// WM_DPICHANGED at a density of the same factor, with the window moved to
// the top-left Windows suggests at its size: the frame is drawn again.
void ADensityChangeDrawsTheFrameAgain() {
    HWND window = MakeWindow();
    if (!window) return;
    SetMenu(window, MenuBar(3, L"&Menu"));
    PlaceWindow(window, ID_OPTION_MINI);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    CHECK(!GetUpdateRect(window, nullptr, FALSE));
    RECT suggested;
    GetWindowRect(window, &suggested);
    OffsetRect(&suggested, 40, 30);
    OnDpiChanged(window, ID_OPTION_MINI, 120, suggested);
    RECT now;
    GetWindowRect(window, &now);
    CHECK(now.left == suggested.left && now.top == suggested.top);
    CHECK(ClientIsTheFrame(window, ID_OPTION_MINI));
    RECT pending = {};
    CHECK(GetUpdateRect(window, &pending, FALSE));
    RECT client;
    GetClientRect(window, &client);
    CHECK(EqualRect(&pending, &client));
    DestroyWindow(window);
}

/* Every command of the menu, popups within popups too, but Quit is grey
   (or none is). */
bool CommandsGrey(HMENU menu, bool grey) {
    bool all = true;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            all = CommandsGrey(popup, grey) && all;
            continue;
        }
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        const bool quit = GetMenuItemID(menu, i) == ID_GAME_QUIT;
        all = all && ((state & MF_GRAYED) != 0) == (grey && !quit);
    }
    return all;
}

bool ClassCursorIs(HWND window, LPCSTR shared) {
    return GetClassLongPtrW(window, GCLP_HCURSOR) == reinterpret_cast<LONG_PTR>(LoadCursorA(nullptr, shared));
}

// The solver command's search on the worker: the window meanwhile shows it
// (the wait cursor, every command but Quit grey) and keeps its messages
// flowing; the answer is the one the search gives on the board as it was
// asked, though the Game changes meanwhile, and comes once.
void TheSolverSearchesOnAWorker() {
    HWND window = MakeWindow();
    if (!window) return;
    SetMenu(window, LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU)));
    // A language item in a popup of its own, as the program appends them.
    HMENU languages = CreatePopupMenu();
    AppendMenuW(languages, MF_STRING, ID_OPTION_LANGUAGE_FIRST, L"Language");
    AppendMenuW(GetSubMenu(GetMenu(window), 1), MF_POPUP, reinterpret_cast<UINT_PTR>(languages), L"Languages");
    Game game;
    game.difficulty = ID_OPTION_NORMAL;
    game.NewDealWithSeed(8);
    const SolverRequest request{SolverTask::Board, 0, 60000};
    const SolverAnswer expected = Search(request, game);
    CHECK(expected.board.verdict == SolvabilityVerdict::Clearable);

    StartSearch(window, request, game);
    game.cells.fill(EmptyCell);  // the worker has its own copy
    game.tilesLeft = 0;
    CHECK(Searching());
    CHECK(CommandsGrey(GetMenu(window), true));
    CHECK(ClassCursorIs(window, reinterpret_cast<LPCSTR>(IDC_WAIT)));

    MSG answered = {};
    CHECK(PumpUntil(
        [&] { return PeekMessageW(&answered, window, SolverAnsweredMessage, SolverAnsweredMessage, PM_REMOVE) != 0; },
        SolverAnsweredMessage));
    const std::optional<SolverAnswer> answer = TakeSolverAnswer(window, answered.wParam, answered.lParam);
    CHECK(answer.has_value());
    if (answer) {
        CHECK(answer->board.verdict == expected.board.verdict);
        CHECK(answer->board.first.column == expected.board.first.column &&
              answer->board.first.row == expected.board.first.row);
        CHECK(answer->board.second.column == expected.board.second.column &&
              answer->board.second.row == expected.board.second.row);
    }
    CHECK(!Searching());
    CHECK(CommandsGrey(GetMenu(window), false));
    CHECK(ClassCursorIs(window, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    // The same message again, or one of an earlier search, carries nothing.
    CHECK(!TakeSolverAnswer(window, answered.wParam, 0));
    DestroyWindow(window);
}

struct Case {
    const char* name;
    void (*run)();
};

const Case Cases[] = {
    {"sound_off_right_after_a_deal", SoundOffRightAfterADealSilencesTheLoop},
    {"waiting_cue_not_started_once_sound_is_off", AWaitingCueDoesNotStartOnceSoundIsOff},
    {"window_grows_while_the_menu_bar_wraps", TheWindowGrowsWhileItsMenuBarWraps},
    {"density_change_draws_the_frame_again", ADensityChangeDrawsTheFrameAgain},
    {"solver_searches_on_a_worker", TheSolverSearchesOnAWorker},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: shell_wine_test <case> <sink folder>\n");
        return 2;
    }
    // Wine's Z: is the Unix root.
    std::string unixPath = argv[2];
    sinkFolder = L"Z:";
    for (char c : unixPath) sinkFolder += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    for (const Case& c : Cases) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        c.run();
        std::printf("%s: %s\n", c.name, failures ? "FAILED" : "passed");
        return failures ? 1 : 0;
    }
    std::printf("unknown case %s\n", argv[1]);
    return 2;
}
