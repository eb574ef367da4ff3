#include "app/one_copy.h"

namespace {

// Local: one name per logon session, that is per player at the screen.
constexpr wchar_t CopyMutexName[] = L"Local\\Pailoom.OneCopy";

void BringForward(const wchar_t* windowClass) {
    // The first copy may still be making its window: look again a little.
    HWND window = nullptr;
    for (int attempt = 0; attempt < 50 && !window; ++attempt) {
        window = FindWindowW(windowClass, nullptr);
        if (!window) Sleep(100);
    }
    if (!window) return;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // A box the running copy has open is what the player must answer first.
    SetForegroundWindow(GetLastActivePopup(window));
}

}  // namespace

bool TakeTheOnlyCopy(const wchar_t* windowClass) {
    // Kept open on purpose: the system lets go of it when the process ends.
    HANDLE claim = CreateMutexW(nullptr, FALSE, CopyMutexName);
    // Without the mutex at all (no right to make it) the program still runs.
    if (!claim || GetLastError() != ERROR_ALREADY_EXISTS) return true;
    CloseHandle(claim);
    BringForward(windowClass);
    return false;
}
