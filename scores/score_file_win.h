// The score file in the Windows directory, through Win32.
#pragma once

#include <windows.h>

#include "scores/score_file.h"
#include "scores/score_store.h"

/* The existing file, for reading and writing with no sharing; or
   INVALID_HANDLE_VALUE. */
HANDLE OpenScoreFile();
/* The file created, or emptied if it existed; or INVALID_HANDLE_VALUE. */
HANDLE CreateScoreFile();

/* ScoreStore over OpenScoreFile and CreateScoreFile. It holds a handle only
   between an open and the matching Close, and closes it when destroyed. */
class Win32ScoreStore : public ScoreStore {
public:
    Win32ScoreStore() = default;
    Win32ScoreStore(const Win32ScoreStore&) = delete;
    Win32ScoreStore& operator=(const Win32ScoreStore&) = delete;
    ~Win32ScoreStore() override { Close(); }

    bool OpenExisting() override;
    bool CreateEmpty() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Write(const std::uint8_t* data, std::size_t size) override;
    void Close() override;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};
