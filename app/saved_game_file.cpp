/*
 * Connects the session to what outlasts a run: the saved game goes through SavedGameFile to a file
 * in the player's folder, and the window's top-left goes to two registry values. It also stops and
 * restarts the clock's timer around minimising, with clockPaused carrying that state from one size
 * message to the next.
 */
#include "app/saved_game_file.h"

#include <shlobj.h>

#include "app/clock_and_sound.h"
#include "app/solver_worker.h"
#include "app/shell_state.h"
#include "app/user_settings.h"
#include "scores/score_file_win.h"
#include "scores/whole_file_win.h"

namespace {

constexpr wchar_t WindowLeftValue[] = L"WindowLeft";
constexpr wchar_t WindowTopValue[] = L"WindowTop";
// Larger than any saved game: a bigger file is no saved game.
constexpr DWORD LargestSave = 64 * 1024;

// Creates the folder on the way, so a first write finds it; when it already exists, the failed
// CreateDirectoryW is harmless and ignored.
bool SavePath(PlacePath& path) {
    path[0] = L'\0';
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return false;
    lstrcatW(path, L"\\Pailoom");
    CreateDirectoryW(path, nullptr);
    lstrcatW(path, L"\\Pailoom.sav");
    return true;
}

SavedGameFile savedGameFile;
// The clock was running when the window was minimised.
bool clockPaused = false;

bool ReadPlaceValue(const wchar_t* name, LONG& value) {
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, UserSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &data, &size) !=
        ERROR_SUCCESS)
        return false;
    // Coordinates left of or above the primary screen are negative: -200 is stored as 4294967096
    // and this cast brings it back.
    value = static_cast<LONG>(data);
    return true;
}

void WritePlaceValue(HKEY key, const wchar_t* name, LONG value) {
    const DWORD data = static_cast<DWORD>(value);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SavedGameFile::Read() {
    PlacePath path;
    if (!SavePath(path)) return std::nullopt;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    const DWORD size = GetFileSize(file, nullptr);
    if (size != INVALID_FILE_SIZE && size <= LargestSave) {
        std::vector<std::uint8_t> read(size);
        DWORD got = 0;
        // An empty file gives an empty vector, not nullopt; a short read gives nullopt, so no
        // partly filled buffer is returned.
        if (size == 0 || (ReadFile(file, read.data(), size, &got, nullptr) && got == size)) bytes = std::move(read);
    }
    CloseHandle(file);
    return bytes;
}

void SavedGameFile::Write(const std::vector<std::uint8_t>& bytes) {
    PlacePath path;
    if (SavePath(path)) WriteFileWhole(path, bytes.data(), bytes.size(), true);
}

void SavedGameFile::Remove() {
    PlacePath path;
    if (SavePath(path)) DeleteFileW(path);
}

void ResumeSavedGame() { ShellSession().Resume(savedGameFile); }

void KeepShellGame(bool leaving) {
    // ShellSession binds *theGame at its first call, so it must not be reached while the pointer
    // is null.
    if (theGame) ShellSession().Keep(savedGameFile, leaving);
}

void OfferAfterDeadEnd(HWND window) {
    // The search runs on the worker; its answer (the offer, or nothing)
    // comes as a message, like the solver command's.
    const CommandOutcome asked = ShellSession().AfterDeadEnd();
    if (asked.solve) StartSearch(window, *asked.solve, *theGame);
}

void PauseClockWhileMinimised(HWND window, WPARAM sizeType) {
    if (!theGame) return;
    if (sizeType == SIZE_MINIMIZED) {
        // A tick still due is dropped with the timer: the minimised time
        // does not count, not even its first second.
        clockPaused = KillTimer(window, ClockTimerId) != 0;
    } else if (clockPaused) {
        // Cleared first, so later size messages from ordinary resizing do not set the timer again.
        clockPaused = false;
        if (theGame->clockRunning && !theGame->gameOver && theGame->tilesLeft > 0)
            SetTimer(window, ClockTimerId, ClockPeriodMs, nullptr);
    }
}

void MoveToKeptPlace(HWND window) {
    LONG left = 0;
    LONG top = 0;
    if (!ReadPlaceValue(WindowLeftValue, left) || !ReadPlaceValue(WindowTopValue, top)) return;
    RECT placed;
    GetWindowRect(window, &placed);
    // The current size moved to the kept corner, since only the corner is stored.
    const RECT kept{left, top, left + placed.right - placed.left, top + placed.bottom - placed.top};
    // Only onto a screen that is still there, its caption on it.
    const POINT caption{left + 8, top + 8};
    // With one screen starting at 0, a kept left of -100 may still overlap it, but the caption
    // point at -92 does not, so the window stays where it is.
    if (MonitorFromRect(&kept, MONITOR_DEFAULTTONULL) == nullptr ||
        MonitorFromPoint(caption, MONITOR_DEFAULTTONULL) == nullptr)
        return;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepWindowPlace(HWND window) {
    // A minimised window's rectangle is not its place on the desktop, so the values kept earlier
    // stand.
    if (IsIconic(window)) return;
    RECT placed;
    if (!GetWindowRect(window, &placed)) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, UserSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    WritePlaceValue(key, WindowLeftValue, placed.left);
    WritePlaceValue(key, WindowTopValue, placed.top);
    RegCloseKey(key);
}
