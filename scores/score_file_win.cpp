#include "scores/score_file_win.h"

#include <shlobj.h>

#include "scores/whole_file_win.h"

namespace {

// Where the record lives for an account that cannot write the Windows
// directory.
constexpr wchar_t PlayerFolderName[] = L"\\Pailoom";
constexpr wchar_t PlayerFileName[] = L"\\Pailoom2.hsc";

/* The Windows directory's file name, or "" when there is none. */
bool WindowsScorePath(char (&path)[ScoreFilePathBufferSize]) {
    char directory[WindowsDirectoryBufferSize];
    UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    // A directory too long for the buffer comes back as the size it needs,
    // with no name: treated like a directory that cannot be obtained.
    return ComposeScoreFilePath(directory, length, path);
}

HANDLE OpenWithMode(DWORD creation) {
    char path[ScoreFilePathBufferSize];
    if (!WindowsScorePath(path)) return INVALID_HANDLE_VALUE;
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WideWindowsScorePath(PlacePath& wide) {
    char path[ScoreFilePathBufferSize];
    wide[0] = L'\0';
    if (!WindowsScorePath(path)) return false;
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, PlacePathSize) > 0) return true;
    wide[0] = L'\0';
    return false;
}

}  // namespace

HANDLE OpenScoreFile() { return OpenWithMode(OPEN_EXISTING); }

HANDLE CreateScoreFile() { return OpenWithMode(CREATE_ALWAYS); }

bool PlayerScoreFilePath(PlacePath& path) {
    path[0] = L'\0';
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
        path[0] = L'\0';
        return false;
    }
    // The folder has at most MAX_PATH characters; the two names fit behind it.
    lstrcatW(path, PlayerFolderName);
    lstrcatW(path, PlayerFileName);
    return true;
}

Win32ScorePlaces::Win32ScorePlaces() : windowsDirectory(false), playerFolder(true) {
    WideWindowsScorePath(windowsDirectory.Path());
    PlayerScoreFilePath(playerFolder.Path());
}

HANDLE Win32FilePlace::Open(DWORD access, DWORD share, DWORD creation, DWORD flags) {
    if (path_[0] == L'\0') return INVALID_HANDLE_VALUE;
    return CreateFileW(path_, access, share, nullptr, creation, flags, nullptr);
}

bool Win32FilePlace::Keep(HANDLE file) {
    Close();
    file_ = file;
    return file_ != INVALID_HANDLE_VALUE;
}

void Win32FilePlace::MakeFolder() {
    if (!makesFolder_ || path_[0] == L'\0') return;
    PlacePath folder;
    lstrcpynW(folder, path_, PlacePathSize);
    wchar_t* slash = wcsrchr(folder, L'\\');
    if (!slash) return;
    *slash = L'\0';
    CreateDirectoryW(folder, nullptr);
}

FileState Win32FilePlace::State() {
    if (path_[0] == L'\0') return FileState::Missing;  // and nothing can be made there
    HANDLE file = Open(GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return FileState::Writable;
    }
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileState::Missing;
    file = Open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return FileState::Locked;
    CloseHandle(file);
    return FileState::ReadOnly;
}

bool Win32FilePlace::OpenToRead() {
    // Exclusive where the file allows writing, as every rewrite is; shared
    // for reading where it does not, so a file another program reads is
    // still read.
    if (Keep(Open(GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING))) return true;
    return Keep(Open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
}

bool Win32FilePlace::Whole() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path_[0] == L'\0' || !GetFileAttributesExW(path_, GetFileExInfoStandard, &data)) return false;
    return data.nFileSizeHigh != 0 || data.nFileSizeLow >= ScoreFileSize;
}

bool Win32FilePlace::Store(const std::uint8_t* data, std::size_t size, bool replace) {
    Close();
    if (path_[0] == L'\0') return false;
    MakeFolder();
    return WriteFileWhole(path_, data, size, replace);
}

bool Win32FilePlace::CanCreate() {
    MakeFolder();
    // Made and gone again with its handle: asking leaves no file behind.
    HANDLE probe = Open(GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
    if (probe == INVALID_HANDLE_VALUE) return false;
    CloseHandle(probe);
    return true;
}

std::size_t Win32FilePlace::Read(std::uint8_t* data, std::size_t size) {
    DWORD got = 0;
    if (file_ == INVALID_HANDLE_VALUE) return 0;
    if (!ReadFile(file_, data, static_cast<DWORD>(size), &got, nullptr)) return 0;
    return got;
}

void Win32FilePlace::Close() {
    if (file_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
