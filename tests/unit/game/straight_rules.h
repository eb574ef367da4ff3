// The rules' searches written the plain way, candidate by candidate and pair
// by pair, as the yardstick the rules' faster searches must agree with on
// every answer.
#pragma once

#include "game/game.h"

namespace straight {

inline bool RowSpanEmpty(const Snapshot& cells, int from, int to, int row) {
    for (int c = from; c <= to; ++c)
        if (cells[CellIndex(c, row)] != EmptyCell) return false;
    return true;
}

inline bool ColumnSpanEmpty(const Snapshot& cells, int column, int from, int to) {
    for (int r = from; r <= to; ++r)
        if (cells[CellIndex(column, r)] != EmptyCell) return false;
    return true;
}

// Ends as (L, T) and (R, B) when one end is (L, T), else (L, B) and (R, T).
struct Ends {
    int L, R, T, B;
    bool leftTop;
};

inline Ends Order(int c1, int r1, int c2, int r2) {
    Ends e{c1 < c2 ? c1 : c2, c1 < c2 ? c2 : c1, r1 < r2 ? r1 : r2, r1 < r2 ? r2 : r1, false};
    e.leftTop = (c1 == e.L && r1 == e.T) || (c2 == e.L && r2 == e.T);
    return e;
}

// Middle segment along row i: between, above, below, each zone ascending.
inline bool ConnectsViaRow(const Snapshot& s, int c1, int r1, int c2, int r2) {
    if (c1 == c2) return false;
    const Ends e = Order(c1, r1, c2, r2);
    const int L = e.L, R = e.R, T = e.T, B = e.B;
    for (int i = T + 1; i <= B - 1; ++i) {
        const bool legs = e.leftTop ? ColumnSpanEmpty(s, L, T + 1, i) && ColumnSpanEmpty(s, R, i, B - 1)
                                    : ColumnSpanEmpty(s, R, T + 1, i) && ColumnSpanEmpty(s, L, i, B - 1);
        if (RowSpanEmpty(s, L + 1, R - 1, i) && legs) return true;
    }
    for (int i = 0; i <= T; ++i) {
        const bool legs = e.leftTop ? ColumnSpanEmpty(s, L, i, T - 1) && ColumnSpanEmpty(s, R, i, B - 1)
                                    : ColumnSpanEmpty(s, L, i, B - 1) && ColumnSpanEmpty(s, R, i, T - 1);
        if (RowSpanEmpty(s, L + 1, R - 1, i) && legs) return true;
    }
    for (int i = B; i <= 9; ++i) {
        const bool legs = e.leftTop ? ColumnSpanEmpty(s, L, T + 1, i) && ColumnSpanEmpty(s, R, B + 1, i)
                                    : ColumnSpanEmpty(s, L, B + 1, i) && ColumnSpanEmpty(s, R, T + 1, i);
        if (RowSpanEmpty(s, L + 1, R - 1, i) && legs) return true;
    }
    return false;
}

// Middle segment along column j: between, left, right, each zone ascending.
inline bool ConnectsViaColumn(const Snapshot& s, int c1, int r1, int c2, int r2) {
    if (r1 == r2) return false;
    const Ends e = Order(c1, r1, c2, r2);
    const int L = e.L, R = e.R, T = e.T, B = e.B;
    for (int j = L + 1; j <= R - 1; ++j) {
        const bool legs = e.leftTop ? RowSpanEmpty(s, L + 1, j, T) && RowSpanEmpty(s, j, R - 1, B)
                                    : RowSpanEmpty(s, L + 1, j, B) && RowSpanEmpty(s, j, R - 1, T);
        if (ColumnSpanEmpty(s, j, T + 1, B - 1) && legs) return true;
    }
    for (int j = 0; j <= L; ++j) {
        const bool legs = e.leftTop ? RowSpanEmpty(s, j, L - 1, T) && RowSpanEmpty(s, j, R - 1, B)
                                    : RowSpanEmpty(s, j, L - 1, B) && RowSpanEmpty(s, j, R - 1, T);
        if (ColumnSpanEmpty(s, j, T + 1, B - 1) && legs) return true;
    }
    for (int j = R; j <= 19; ++j) {
        const bool legs = e.leftTop ? RowSpanEmpty(s, L + 1, j, T) && RowSpanEmpty(s, R + 1, j, B)
                                    : RowSpanEmpty(s, L + 1, j, B) && RowSpanEmpty(s, R + 1, j, T);
        if (ColumnSpanEmpty(s, j, T + 1, B - 1) && legs) return true;
    }
    return false;
}

inline bool CanConnect(const Snapshot& s, int c1, int r1, int c2, int r2) {
    return ConnectsViaRow(s, c1, r1, c2, r2) || ConnectsViaColumn(s, c1, r1, c2, r2);
}

struct Found {
    bool found = false;
    Cell first{0, 0};
    Cell second{0, 0};
};

// Every first tile in column-major order, every partner from its column on.
template <typename Matches>
Found ScanPairs(const Snapshot& s, Matches matches) {
    for (int i = 1; i <= 18; ++i)
        for (int j = 1; j <= 8; ++j) {
            const CellCode a = s[CellIndex(i, j)];
            if (a == EmptyCell) continue;
            for (int k = i; k <= 18; ++k)
                for (int m = 1; m <= 8; ++m) {
                    if (k == i && m == j) continue;
                    if (matches(a, s[CellIndex(k, m)]) && CanConnect(s, i, j, k, m)) return Found{true, {i, j}, {k, m}};
                }
        }
    return Found{};
}

/* The pair a hint shows on a board without highlights. */
inline Found HintPair(const Snapshot& s) {
    return ScanPairs(s, [](CellCode a, CellCode b) { return a == b; });
}

inline bool HasAnyMove(const Snapshot& s) {
    return ScanPairs(s, [](CellCode a, CellCode b) {
               return b != EmptyCell && (a == b || a == b + HighlightOffset || b == a + HighlightOffset);
           }).found;
}

}  // namespace straight
