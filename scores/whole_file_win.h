// A file written whole or not at all through Win32: scores/whole_write.h's
// steps with CreateFileW, WriteFile and one MoveFileExW. For the record and
// for any other file the program keeps.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "scores/whole_write.h"

/* The file at `path`, its new content written beside it as "<path>.new". */
class Win32WholeFile : public WholeFileTarget {
public:
    explicit Win32WholeFile(const wchar_t* path) : path_(path), beside_(path_ + L".new") {}
    ~Win32WholeFile() override;
    Win32WholeFile(const Win32WholeFile&) = delete;
    Win32WholeFile& operator=(const Win32WholeFile&) = delete;

    bool CreateBeside() override;
    bool WriteBeside(const std::uint8_t* data, std::size_t size) override;
    bool PutBesideInPlace(bool replace) override;
    void DiscardBeside() override;
    bool OpenTarget() override;
    bool WriteTarget(const std::uint8_t* data, std::size_t size) override;
    void CloseTarget() override;

private:
    std::wstring path_;
    std::wstring beside_;
    HANDLE besideFile_ = INVALID_HANDLE_VALUE;
    HANDLE targetFile_ = INVALID_HANDLE_VALUE;
};

/* The bytes in, the file at `path` out: whole, or as it was (false).
   Without `replace`, only where there is no file yet. */
bool WriteFileWhole(const wchar_t* path, const std::uint8_t* data, std::size_t size, bool replace = true);
