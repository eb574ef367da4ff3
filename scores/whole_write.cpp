#include "scores/whole_write.h"

WholeWrite WriteWhole(WholeFileTarget& target, const std::uint8_t* data, std::size_t size, bool replace) {
    if (target.CreateBeside()) {
        if (!target.WriteBeside(data, size)) {
            // A full disk or a refused write: the old file stays, and a
            // rewrite in place could only leave it half written.
            target.DiscardBeside();
            return WholeWrite::NotWritten;
        }
        if (target.PutBesideInPlace(replace)) return WholeWrite::Replaced;
        target.DiscardBeside();
    }
    if (!replace || !target.OpenTarget()) return WholeWrite::NotWritten;
    bool written = target.WriteTarget(data, size);
    target.CloseTarget();
    return written ? WholeWrite::RewrittenInPlace : WholeWrite::NotWritten;
}
