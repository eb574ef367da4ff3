// Program entry, the main window and its message routing.
#include <new>

#include "app/main_window.h"

#include "app/clock_and_sound.h"
#include "app/commands.h"
#include "app/deal_boxes.h"
#include "app/menu_marks.h"
#include "app/one_copy.h"
#include "app/panel_sheets.h"
#include "app/frame_scale.h"
#include "app/keys.h"
#include "app/language.h"
#include "app/paint.h"
#include "app/record_check.h"
#include "app/saved_game_file.h"
#include "app/shell_state.h"
#include "app/solver_worker.h"
#include "app/user_settings.h"
#include "app/window_placement.h"
#include "res/resource.h"
#include "res/resource_language.h"
#include "scores/settings.h"
#include "view/sheet_layout.h"

namespace {

void CopyText(HINSTANCE instance, int id, wchar_t (&into)[100]) {
    const std::wstring text = ResourceText(instance, id);
    const std::size_t length = text.size() < 99 ? text.size() : 99;
    text.copy(into, length);
    into[length] = L'\0';
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Before any text is read: every resource after this is the language's.
    languages = ReadLanguages(instance);
    language = StartingLanguage();
    UseLanguage(language);
    // UTF-16 from the resources, so the title reads right on any code page.
    CopyText(instance, IDS_TITLE, windowTitle);
    CopyText(instance, IDS_CLASS, windowClassName);
    if (!TakeTheOnlyCopy(windowClassName)) return 0;
    RegisterMainClass(instance);
    if (!CreateMainWindow(instance, showCommand)) return 0;

    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINMENU));
    MSG message = {};
    // GetMessageW answers -1 on failure; only a positive answer is a message.
    // A wide loop: typed characters never pass through the ANSI code page.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorW(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    StopAllSound();
    SaveSettings();
    return static_cast<int>(message.wParam);
}

void RegisterMainClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN));
    // LoadIconA would give the group at the large size; ask for the small one.
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_SMALL), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // The menu is the window's own, of the language chosen (CreateMainWindow).
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);
}

bool CreateMainWindow(HINSTANCE instance, int showCommand) {
    appInstance = instance;
    // Given at the creation, so the first placement (in WM_CREATE) already
    // makes room for the bar.
    HMENU menu = LoadLanguageMenu(instance);
    HWND window = CreateWindowExW(
        0, windowClassName, windowTitle, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, CW_USEDEFAULT, 0,
        MiniGeometry.windowWidth, MiniGeometry.windowHeight, nullptr, menu, instance, nullptr);
    if (!window) {
        if (menu) DestroyMenu(menu);
        return false;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Without a Game there is nothing to show: refusing the creation ends
        // the program at once instead of running with an empty theGame.
        return OnCreate(window) ? 0 : -1;
    case WM_PAINT:
        OnPaint(window);
        KeepShellGame();
        return 0;
    case WM_LBUTTONDOWN:
        OnClick(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        KeepShellGame();
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(window, wParam)) return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMER:
        TickClock(*theGame, window);
        KeepShellGame();
        return 0;
    case WM_COMMAND:
        HandleCommand(window, LOWORD(wParam));
        // Kept at once, as the page keeps them: a kill or a crash loses none.
        KeepChangedSettings();
        KeepShellGame(LOWORD(wParam) == ID_GAME_QUIT);
        return 0;
    case WM_SIZE:
        PauseClockWhileMinimised(window, wParam);
        return 0;
    case WM_EXITSIZEMOVE:
        // Only where the player put it: a window never moved opens centred.
        KeepWindowPlace(window);
        return 0;
    case WM_ENDSESSION:
        // A logoff may end the process once this returns: no loop end to wait for.
        if (wParam) {
            SaveSettings();
            KeepShellGame(true);
        }
        return 0;
    case WM_DESTROY:
        KeepShellGame(true);
        OnDestroy(window);
        return 0;
    case SolverAnsweredMessage:
        HandleSolverAnswer(window, wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(window, theGame ? theGame->sizeMode : savedSizeMode, HIWORD(wParam),
                     *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool OnCreate(HWND window) {
    LoadSettings();
    ZeroMemory(playerName, sizeof playerName);
    UpdateFrameScale(window);
    PlaceWindow(window, savedSizeMode);
    MoveToKeptPlace(window);
    // theGame must be set before SetUpGame: the session and the Mark*
    // operations store the options through it.
    theGame = new (std::nothrow) Game();
    if (theGame) SetUpGame(*theGame, appInstance, window);
    scoreCheckArmed = 1;
    return theGame != nullptr;
}

void SetUpGame(Game& game, HINSTANCE instance, HWND window) {
    LoadPanelSheets(instance);
    miniTileSheet = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_MINI_TILES));
    largeTileSheet = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_LARGE_TILES));
    GetClientRect(window, &clientRect);
    // Gravity off, the saved options in the Game, as at every start.
    ShellSession().Start();
    ResumeSavedGame();

    PlatformHandle* sounds[] = {&game.loopSound, &game.gameOverSound, &game.clearSound};
    const int soundIds[] = {IDW_LOOP, IDW_GAME_OVER, IDW_CLEAR};
    for (int i = 0; i < 3; ++i) {
        HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(soundIds[i]), "WAVE");
        *sounds[i] = found ? LoadResource(instance, found) : nullptr;
    }

    solvableOnly = ReadSolvableOnly();
    LoadStatistics(deals);
    MarkEveryChoice(GetMenu(window));
    game.dealStartedHook = StartLoopSound;
}

void OnPaint(HWND window) {
    PaintFrame(*theGame, window);
    Session& session = ShellSession();
    // After the clear cue: the check starts at the paint that follows it. It
    // disarms itself first: its modal windows deliver more paints.
    if (!CueWaiting() && session.TakeRecordCheck()) CheckForRecord(window, appInstance, session);
}

void OnClick(HWND window, int x, int y) {
    // The frame is drawn at a whole factor: a press maps back to its pixel.
    const int scale = FrameScale();
    if (ShellSession().Click({clientRect.left, clientRect.top}, FramePixelOf(x, scale), FramePixelOf(y, scale)))
        InvalidateRect(window, nullptr, FALSE);
}

void OnDestroy(HWND window) {
    KillTimer(window, ClockTimerId);
    if (theGame) {
        ReleaseBitmaps();
        delete theGame;
        theGame = nullptr;
    }
    PostQuitMessage(0);
}

void ReleaseBitmaps() {
    HBITMAP* bitmaps[] = {&miniPanelSheet, &miniTileSheet, &largePanelSheet, &largeTileSheet, &backBuffer};
    for (HBITMAP* bitmap : bitmaps) {
        if (*bitmap) DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}
