/*
 * Does the Win32 steps of replacing a file's content: the bytes go to a sibling file that is
 * flushed, closed and renamed onto the target, or straight into the existing target. WriteWhole
 * picks the order, and each of the two files has its own handle. A write step whose file is not
 * open returns false.
 */
#include "scores/whole_file_win.h"

namespace {

/* Every byte or false: WriteFile may put fewer than asked (a full disk). */
bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // Capped so that a size beyond a DWORD's range is split over several writes, not
        // truncated.
        const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
        DWORD put = 0;
        if (!WriteFile(file, data, chunk, &put, nullptr) || put == 0) return false;
        data += put;
        size -= put;
    }
    return true;
}

void CloseIfOpen(HANDLE& file) {
    if (file == INVALID_HANDLE_VALUE) return;
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
}

}  // namespace

Win32WholeFile::~Win32WholeFile() {
    CloseTarget();
    CloseIfOpen(besideFile_);
}

bool Win32WholeFile::CreateBeside() {
    CloseIfOpen(besideFile_);
    if (path_.empty()) return false;
    besideFile_ =
        CreateFileW(beside_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return besideFile_ != INVALID_HANDLE_VALUE;
}

bool Win32WholeFile::WriteBeside(const std::uint8_t* data, std::size_t size) {
    if (besideFile_ == INVALID_HANDLE_VALUE) return false;
    return WriteAll(besideFile_, data, size);
}

bool Win32WholeFile::PutBesideInPlace(bool replace) {
    if (besideFile_ == INVALID_HANDLE_VALUE) return false;
    // On the disk before the name moves, so the name never points at less.
    const bool flushed = FlushFileBuffers(besideFile_) != 0;
    // The handle was opened without sharing, so the move would fail while it is open.
    CloseIfOpen(besideFile_);
    if (!flushed) return false;
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(beside_.c_str(), path_.c_str(), flags) != 0;
}

void Win32WholeFile::DiscardBeside() {
    CloseIfOpen(besideFile_);
    // For an empty path beside_ is just ".new", which CreateBeside never made.
    if (!path_.empty()) DeleteFileW(beside_.c_str());
}

bool Win32WholeFile::OpenTarget() {
    CloseTarget();
    if (path_.empty()) return false;
    targetFile_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return targetFile_ != INVALID_HANDLE_VALUE;
}

bool Win32WholeFile::WriteTarget(const std::uint8_t* data, std::size_t size) {
    if (targetFile_ == INVALID_HANDLE_VALUE) return false;
    // Opening kept the old length, so the end is set after the write: 98 bytes over an old 120
    // leave 98.
    return WriteAll(targetFile_, data, size) && SetEndOfFile(targetFile_) && FlushFileBuffers(targetFile_);
}

void Win32WholeFile::CloseTarget() { CloseIfOpen(targetFile_); }

bool WriteFileWhole(const wchar_t* path, const std::uint8_t* data, std::size_t size, bool replace) {
    Win32WholeFile file(path);
    return WriteWhole(file, data, size, replace) != WholeWrite::NotWritten;
}
