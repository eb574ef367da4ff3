// The solver's searches on a worker thread. Only the window's thread starts
// one and takes its answer; the worker reads its own copy of the board.
#include "app/solver_worker.h"

#include <cwchar>
#include <new>

#include "res/resource.h"

namespace {

// Everything a worker reads and writes; the window's thread owns it again
// once the answer's message is taken.
struct SearchJob {
    HWND window;
    WPARAM ticket;
    SolverRequest request;
    Game game;
    SolverAnswer answer;
};

// The search running, known by its ticket: a message of another carries
// no answer to give.
std::optional<SolverRequest> running;
WPARAM ticket = 0;

// PAILOOM_SOLVE_DELAY_MS, milliseconds the worker waits before it searches,
// so a test can watch the window during a search however fast the solver
// is; unset (a player's run), none.
DWORD DelayFromEnvironment() {
    wchar_t text[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"PAILOOM_SOLVE_DELAY_MS", text, 16);
    if (length == 0 || length >= 16) return 0;
    wchar_t* end = nullptr;
    const unsigned long delay = wcstoul(text, &end, 10);
    return end != text && *end == L'\0' && delay <= 600000 ? static_cast<DWORD>(delay) : 0;
}

DWORD WINAPI SearchOnWorker(LPVOID parameter) {
    SearchJob* job = static_cast<SearchJob*>(parameter);
    static const DWORD delay = DelayFromEnvironment();
    if (delay > 0) Sleep(delay);
    job->answer = Search(job->request, job->game);
    // A window closed meanwhile takes nothing: the answer goes with the job.
    if (!PostMessageW(job->window, SolverAnsweredMessage, job->ticket, reinterpret_cast<LPARAM>(job))) delete job;
    return 0;
}

void GreyCommands(HMENU menu, bool grey) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            GreyCommands(popup, grey);
            continue;
        }
        if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) continue;
        if (GetMenuItemID(menu, i) == ID_GAME_QUIT) continue;
        EnableMenuItem(menu, i, MF_BYPOSITION | (grey ? MF_GRAYED : MF_ENABLED));
    }
}

}  // namespace

void StartSearch(HWND window, const SolverRequest& request, const Game& game) {
    running = request;
    ++ticket;
    ShowSearching(window, true);
    // Search only reads the copy's board, history and rules; it deals on a
    // scratch game of its own, so the copy's hook never runs.
    SearchJob* job = new (std::nothrow) SearchJob{window, ticket, request, game, {}};
    if (job) {
        HANDLE worker = CreateThread(nullptr, 0, SearchOnWorker, job, 0, nullptr);
        if (worker) {
            CloseHandle(worker);
            return;
        }
        delete job;
    }
    // No worker: the answer that stands for a search that could not run.
    PostMessageW(window, SolverAnsweredMessage, ticket, 0);
}

std::optional<SolverAnswer> TakeSolverAnswer(HWND window, WPARAM wParam, LPARAM lParam) {
    SearchJob* job = reinterpret_cast<SearchJob*>(lParam);
    std::optional<SolverAnswer> answer;
    if (running && wParam == ticket) {
        answer = job ? job->answer : Unsearched(*running);
        running.reset();
        ShowSearching(window, false);
    }
    delete job;
    return answer;
}

bool Searching() { return running.has_value(); }

void ShowSearching(HWND window, bool searching) {
    if (HMENU menu = GetMenu(window)) GreyCommands(menu, searching);
    // The class cursor is what the window shows at the next move over the
    // board; one that is already there changes at once.
    HCURSOR cursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(searching ? IDC_WAIT : IDC_ARROW));
    SetClassLongPtrW(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    POINT at;
    RECT client;
    if (GetCursorPos(&at) && WindowFromPoint(at) == window && ScreenToClient(window, &at) &&
        GetClientRect(window, &client) && PtInRect(&client, at))
        SetCursor(cursor);
}
