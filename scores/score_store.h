// The one score file as the load, save and record logic sees it: opened,
// read and written from its first byte, closed. Win32 provides it in the
// program (over its two places, scores/record_location.h); the native tests
// provide it over a directory of their choosing.
#pragma once

#include <cstddef>
#include <cstdint>

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    /* Opens the existing file the record is read from, at its first byte. */
    virtual bool OpenExisting() = 0;
    /* Opens the file the record is written to, at its first byte, without
       truncation. Where the record is read and written in one place, that
       is the file OpenExisting opens. */
    virtual bool OpenForRewrite() { return OpenExisting(); }
    /* Creates the file, or empties the one there, open for reading and writing. */
    virtual bool CreateEmpty() = 0;
    /* Reads up to size bytes at the current position; returns how many came
       (fewer, or none, at the end of the file). */
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
    /* Closes the open file; does nothing when none is open. */
    virtual void Close() = 0;
    /* Some place could take a write of the file now. */
    virtual bool CanStore() { return true; }
};
