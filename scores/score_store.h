// The one score file as the load, save and record logic sees it: opened and
// read from its first byte, closed, and written whole. Win32 provides it in
// the program (over its two places, scores/record_location.h); the native
// tests provide it over a directory of their choosing.
#pragma once

#include <cstddef>
#include <cstdint>

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    /* Opens the existing file the record is read from, at its first byte. */
    virtual bool OpenExisting() = 0;
    /* Reads up to size bytes at the current position; returns how many came
       (fewer, or none, at the end of the file). */
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
    /* Closes the open file; does nothing when none is open. */
    virtual void Close() = 0;
    /* Puts these bytes as the whole file where the record is written: all
       of them, or (false) the file as it was. */
    virtual bool Store(const std::uint8_t* data, std::size_t size) = 0;
    /* The same, only where there is no file yet: a first start's defaults
       never replace a file that could not be opened. */
    virtual bool StoreNew(const std::uint8_t* data, std::size_t size) = 0;
    /* Some place could take a write of the file now. */
    virtual bool CanStore() { return true; }
};
