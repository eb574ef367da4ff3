/*
 * Decides whether two tiles can be joined by at most three straight segments, and builds the pair
 * scans, the removal and the fall on top of that. CanConnect tries a middle segment along each
 * candidate row, then along each candidate column. ScanPairs passes it the matching pairs and
 * hands the joined ones to a visitor, whose return value ends or continues the scan. Border cells
 * can carry a path, but the scans do not look for tiles there.
 */
#include "tests/support/paths.h"

#include <algorithm>

namespace support {

bool RowSpanEmpty(const Board& board, int fromColumn, int toColumn, int row) {
    for (int column = fromColumn; column <= toColumn; ++column)
        if (board[Index(column, row)] != Empty) return false;
    return true;
}

bool ColumnSpanEmpty(const Board& board, int column, int fromRow, int toRow) {
    for (int row = fromRow; row <= toRow; ++row)
        if (board[Index(column, row)] != Empty) return false;
    return true;
}

namespace {

// The two ends as (L, T) and (R, B) when one end is (L, T), else as
// (L, B) and (R, T); the legs' spans depend on which.
struct Frame {
    int L, R, T, B;
    bool leftTop;
};

Frame FrameOf(Place a, Place b) {
    Frame f{std::min(a.column, b.column), std::max(a.column, b.column), std::min(a.row, b.row), std::max(a.row, b.row),
            false};
    // Ends (3,2) and (7,5) give L=3, R=7, T=2, B=5 and true; (3,5) and (7,2) give the same bounds
    // and false. Swapping a and b changes nothing, and ends in one row always give true.
    f.leftTop = (a.column == f.L && a.row == f.T) || (b.column == f.L && b.row == f.T);
    return f;
}

}  // namespace

bool ConnectsViaRow(const Board& s, Place a, Place b) {
    // Ends in one column are left to ConnectsViaColumn, which finds the straight line between them
    // at j = L.
    if (a.column == b.column) return false;
    const Frame f = FrameOf(a, b);
    const int L = f.L, R = f.R, T = f.T, B = f.B;
    // The middle segment covers just the columns strictly between the ends; its corner cells
    // belong to the spans of the legs.
    auto passes = [&](int i, bool legs) { return legs && RowSpanEmpty(s, L + 1, R - 1, i); };
    // Here one leg goes down from the upper end and the other up from the lower end, so their
    // spans meet in row i. Ends in the same or in adjacent rows have no such line.
    for (int i = T + 1; i <= B - 1; ++i) {
        const bool legs = f.leftTop ? ColumnSpanEmpty(s, L, T + 1, i) && ColumnSpanEmpty(s, R, i, B - 1)
                                    : ColumnSpanEmpty(s, R, T + 1, i) && ColumnSpanEmpty(s, L, i, B - 1);
        if (passes(i, legs)) return true;
    }
    // Row 0 is the border, so a path may run around the edge of the playfield. At i = T the upper
    // end's leg is an empty span, which leaves a path with a single corner: for (3,2) and (7,5),
    // row 2 across columns 4 to 6 and column 7 down rows 2 to 4.
    for (int i = 0; i <= T; ++i) {
        const bool legs = f.leftTop ? ColumnSpanEmpty(s, L, i, T - 1) && ColumnSpanEmpty(s, R, i, B - 1)
                                    : ColumnSpanEmpty(s, L, i, B - 1) && ColumnSpanEmpty(s, R, i, T - 1);
        if (passes(i, legs)) return true;
    }
    // The mirror case: at i = B the lower end needs no leg, and the last candidate is the border
    // row 9.
    for (int i = B; i <= GridRows - 1; ++i) {
        const bool legs = f.leftTop ? ColumnSpanEmpty(s, L, T + 1, i) && ColumnSpanEmpty(s, R, B + 1, i)
                                    : ColumnSpanEmpty(s, L, B + 1, i) && ColumnSpanEmpty(s, R, T + 1, i);
        if (passes(i, legs)) return true;
    }
    return false;
}

bool ConnectsViaColumn(const Board& s, Place a, Place b) {
    if (a.row == b.row) return false;
    const Frame f = FrameOf(a, b);
    const int L = f.L, R = f.R, T = f.T, B = f.B;
    auto passes = [&](int j, bool legs) { return legs && ColumnSpanEmpty(s, j, T + 1, B - 1); };
    // The same three zones as in ConnectsViaRow with rows and columns exchanged; the outer ones
    // reach the border columns 0 and 19.
    for (int j = L + 1; j <= R - 1; ++j) {
        const bool legs = f.leftTop ? RowSpanEmpty(s, L + 1, j, T) && RowSpanEmpty(s, j, R - 1, B)
                                    : RowSpanEmpty(s, L + 1, j, B) && RowSpanEmpty(s, j, R - 1, T);
        if (passes(j, legs)) return true;
    }
    for (int j = 0; j <= L; ++j) {
        const bool legs = f.leftTop ? RowSpanEmpty(s, j, L - 1, T) && RowSpanEmpty(s, j, R - 1, B)
                                    : RowSpanEmpty(s, j, L - 1, B) && RowSpanEmpty(s, j, R - 1, T);
        if (passes(j, legs)) return true;
    }
    for (int j = R; j <= GridColumns - 1; ++j) {
        const bool legs = f.leftTop ? RowSpanEmpty(s, L + 1, j, T) && RowSpanEmpty(s, R + 1, j, B)
                                    : RowSpanEmpty(s, L + 1, j, B) && RowSpanEmpty(s, R + 1, j, T);
        if (passes(j, legs)) return true;
    }
    return false;
}

bool CanConnect(const Board& board, Place a, Place b) {
    // A place never connects to itself, as both halves turn down ends that share their column or
    // row.
    return ConnectsViaRow(board, a, b) || ConnectsViaColumn(board, a, b);
}

namespace {

// Every first tile in column-major order, every partner from its column on;
// `visit` gets each pair that matches and joins, and stops the scan with true.
template <typename Matches, typename Visit>
void ScanPairs(const Board& s, Matches matches, Visit visit) {
    for (int i = 1; i <= NormalFieldColumns; ++i)
        for (int j = 1; j <= FieldRows; ++j) {
            const Code a = s[Index(i, j)];
            if (a == Empty || !IsTile(a)) continue;
            for (int k = i; k <= NormalFieldColumns; ++k)
                for (int m = 1; m <= FieldRows; ++m) {
                    if (k == i && m == j) continue;
                    const Code b = s[Index(k, m)];
                    if (!IsTile(b) || !matches(a, b) || !CanConnect(s, {i, j}, {k, m})) continue;
                    if (visit(Pair{{i, j}, {k, m}})) return;
                }
        }
}

// Codes 4 and 40 match here, since 40 is kind 4 highlighted; HintPair compares the codes as they
// stand and would not pair them.
bool SameKind(Code a, Code b) { return b != Empty && KindOf(a) == KindOf(b); }

}  // namespace

std::optional<Pair> HintPair(const Board& board) {
    std::optional<Pair> found;
    ScanPairs(
        board, [](Code a, Code b) { return a == b; },
        [&](const Pair& pair) {
            found = pair;
            return true;
        });
    return found;
}

bool HasAnyMove(const Board& board) {
    bool found = false;
    // The assignment also returns true, which stops the scan at the first pair.
    ScanPairs(board, SameKind, [&](const Pair&) { return found = true; });
    return found;
}

std::vector<Pair> JoinablePairs(const Board& board) {
    std::vector<Pair> pairs;
    ScanPairs(board, SameKind, [&](const Pair& pair) {
        // A partner earlier in its column than the first tile was met already
        // with the roles swapped.
        const bool later = pair.second.column > pair.first.column || pair.second.row > pair.first.row;
        if (later) pairs.push_back(pair);
        return false;
    });
    return pairs;
}

void Fall(Board& board) {
    // Going from the top down, the rows above r already have their gaps on top, so one shift per
    // gap is enough. Rows 1 to 4 holding A, empty, B, empty become empty, A, B, empty at r = 2 and
    // empty, empty, A, B at r = 4.
    for (int c = 1; c <= NormalFieldColumns; ++c)
        for (int r = 2; r <= FieldRows; ++r) {
            if (board[Index(c, r)] != Empty) continue;
            // Copying starts next to the gap and moves up, so a cell is read before it is
            // overwritten.
            for (int above = r - 1; above >= 1; --above) board[Index(c, above + 1)] = board[Index(c, above)];
            board[Index(c, 1)] = Empty;
        }
}

Board AfterRemoval(const Board& board, const Pair& pair, bool gravity) {
    Board next = board;
    for (Code& code : next) code = KindOf(code);
    next[Index(pair.first.column, pair.first.row)] = Empty;
    next[Index(pair.second.column, pair.second.row)] = Empty;
    if (gravity) Fall(next);
    return next;
}

}  // namespace support
