// Writing a file whole or not at all: the bytes go to a new file beside the
// old one, which one replace puts in its place, so a kill, a full disk or a
// failed write leaves the old file as it was. Pure: the folder is reached
// through WholeFileTarget, which Win32 (scores/whole_file_win.h) and the
// tests provide.
#pragma once

#include <cstddef>
#include <cstdint>

/* One file's name in its folder, and the new file written beside it. */
class WholeFileTarget {
public:
    virtual ~WholeFileTarget() = default;
    /* A new, empty file beside the target in the same folder, open for
       writing (one left by an earlier run is emptied); false where the
       folder takes no new file. */
    virtual bool CreateBeside() = 0;
    /* All the bytes at the new file's end; false on an error or a short write. */
    virtual bool WriteBeside(const std::uint8_t* data, std::size_t size) = 0;
    /* Flushes and closes the new file and puts it in the target's place in
       one step, the old target kept until then. Without `replace` only
       where there is no target yet. */
    virtual bool PutBesideInPlace(bool replace) = 0;
    /* Closes and removes the new file after a failure. */
    virtual void DiscardBeside() = 0;
    /* The target itself, open for writing from its first byte without
       truncation; false where there is none or it will not open. */
    virtual bool OpenTarget() = 0;
    /* All the bytes from the target's first byte, the file ended after them
       and flushed; false on any failure. */
    virtual bool WriteTarget(const std::uint8_t* data, std::size_t size) = 0;
    virtual void CloseTarget() = 0;
};

enum class WholeWrite {
    Replaced,          // the new file took the old one's place
    RewrittenInPlace,  // the folder took no new file: the old one was rewritten
    NotWritten,        // nothing changed (or, in place, a write was refused)
};

/* Writes `size` bytes as the target's whole content. A new file beside it
   is written and put in place; where the folder takes no new file, or the
   replace is refused (the target can be written but not replaced), an
   existing target is rewritten in place, every write checked. A failed or
   short write to the new file leaves the target as it was. Without
   `replace` the file is only made where there is none, and never in place. */
WholeWrite WriteWhole(WholeFileTarget& target, const std::uint8_t* data, std::size_t size, bool replace = true);
