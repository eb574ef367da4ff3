#include "scores/score_file_win.h"

namespace {

HANDLE OpenWithMode(DWORD creation) {
    char directory[WindowsDirectoryBufferSize];
    UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    char path[ScoreFilePathBufferSize];
    // A directory too long for the buffer comes back as the size it needs,
    // with no name: treated like a directory that cannot be obtained.
    if (!ComposeScoreFilePath(directory, length, path)) return INVALID_HANDLE_VALUE;
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

HANDLE OpenScoreFile() { return OpenWithMode(OPEN_EXISTING); }

HANDLE CreateScoreFile() { return OpenWithMode(CREATE_ALWAYS); }

bool Win32ScoreStore::OpenExisting() {
    Close();
    file_ = OpenScoreFile();
    return file_ != INVALID_HANDLE_VALUE;
}

bool Win32ScoreStore::CreateEmpty() {
    Close();
    file_ = CreateScoreFile();
    return file_ != INVALID_HANDLE_VALUE;
}

std::size_t Win32ScoreStore::Read(std::uint8_t* data, std::size_t size) {
    DWORD got = 0;
    if (file_ == INVALID_HANDLE_VALUE) return 0;
    if (!ReadFile(file_, data, static_cast<DWORD>(size), &got, nullptr)) return 0;
    return got;
}

void Win32ScoreStore::Write(const std::uint8_t* data, std::size_t size) {
    DWORD put = 0;
    if (file_ == INVALID_HANDLE_VALUE) return;
    WriteFile(file_, data, static_cast<DWORD>(size), &put, nullptr);
}

void Win32ScoreStore::Close() {
    if (file_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
