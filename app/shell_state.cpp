#include "app/shell_state.h"

#include <cwchar>
#include <functional>
#include <optional>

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
KeyboardCursor keyboardCursor;
KeptGame keptGame;
DealPlay deals;

namespace {

/* A variable's whole value as a number; nothing when unset or not one. */
std::optional<unsigned long> NumberFromEnvironment(const wchar_t* name) {
    wchar_t text[16] = {};
    const DWORD length = GetEnvironmentVariableW(name, text, 16);
    if (length == 0 || length >= 16) return std::nullopt;
    wchar_t* end = nullptr;
    const unsigned long number = std::wcstoul(text, &end, 10);
    if (end == text || *end != L'\0') return std::nullopt;
    return number;
}

// PAILOOM_SEED, a number, makes the run's deals those of that seed and of
// each next one, so a test knows its boards; unset, they come from the
// calendar time.
std::function<std::uint32_t()> SeedsFromEnvironment() {
    const std::optional<unsigned long> first = NumberFromEnvironment(L"PAILOOM_SEED");
    if (!first) return {};
    return [next = static_cast<std::uint32_t>(*first)]() mutable { return next++; };
}

// PAILOOM_SOLVE_BUDGET_MS, a number of milliseconds above 0, is the
// solver's budget in place of the player's second, so a test can watch a
// long search; unset, the player's.
std::int64_t SolveBudgetFromEnvironment() {
    const std::optional<unsigned long> budget = NumberFromEnvironment(L"PAILOOM_SOLVE_BUDGET_MS");
    return budget && *budget > 0 ? static_cast<std::int64_t>(*budget) : SolvabilityBudgetMs;
}

}  // namespace

Session& ShellSession() {
    static std::function<std::uint32_t()> seeds = SeedsFromEnvironment();
    static Session session(
        {*theGame, scoreCheckArmed, clearAnnounced, savedDifficulty, savedSound, savedSizeMode, playerName,
         &solvableOnly, SolveBudgetFromEnvironment(), &language, languages.size(), &keyboardCursor, &keptGame, &deals},
        &seeds);
    return session;
}
