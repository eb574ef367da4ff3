#include "app/shell_state.h"

#include <cwchar>
#include <functional>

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
DealPlay deals;

namespace {

// PAILOOM_SEED, a number, makes the run's deals those of that seed and of
// each next one, so a test knows its boards; unset, they come from the
// calendar time.
std::function<std::uint32_t()> SeedsFromEnvironment() {
    wchar_t text[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"PAILOOM_SEED", text, 16);
    if (length == 0 || length >= 16) return {};
    wchar_t* end = nullptr;
    const unsigned long first = std::wcstoul(text, &end, 10);
    if (end == text || *end != L'\0') return {};
    return [next = static_cast<std::uint32_t>(first)]() mutable { return next++; };
}

}  // namespace

Session ShellSession() {
    static std::function<std::uint32_t()> seeds = SeedsFromEnvironment();
    return Session({*theGame, scoreCheckArmed, clearAnnounced, savedDifficulty, savedSound, savedSizeMode, playerName,
                    &solvableOnly, SolvabilityBudgetMs, &language, languages.size(), &deals},
                   &seeds);
}
