// The one score file as the load, save and record logic sees it: opened,
// read and written from its first byte, closed. Win32 provides it in the
// program; the native tests provide it over a directory of their choosing.
#pragma once

#include <cstddef>
#include <cstdint>

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    /* Opens the existing file for reading and writing at its first byte. */
    virtual bool OpenExisting() = 0;
    /* Creates the file, or empties the one there, open for reading and writing. */
    virtual bool CreateEmpty() = 0;
    /* Reads up to size bytes at the current position; returns how many came
       (fewer, or none, at the end of the file). */
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
    /* Closes the open file; does nothing when none is open. */
    virtual void Close() = 0;
};
