#include "game/game.h"

namespace {

// The two ends ordered as the candidate tables need them: L/R the smaller and
// larger column, T/B the upper and lower row, and which end sits where.
struct Ends {
    int left;
    int right;
    int top;
    int bottom;
    int topEndColumn;     // column of the end in row `top`
    int bottomEndColumn;  // column of the end in row `bottom`
    int leftEndRow;       // row of the end in column `left`
    int rightEndRow;      // row of the end in column `right`
};

Ends OrderEnds(int column1, int row1, int column2, int row2) {
    Ends e{};
    e.left = column1 < column2 ? column1 : column2;
    e.right = column1 < column2 ? column2 : column1;
    e.top = row1 < row2 ? row1 : row2;
    e.bottom = row1 < row2 ? row2 : row1;
    // Ends in one row or one column always count as (L, T) and (R, B).
    const bool leftTop = (column1 == e.left && row1 == e.top) || (column2 == e.left && row2 == e.top);
    e.topEndColumn = leftTop ? e.left : e.right;
    e.bottomEndColumn = leftTop ? e.right : e.left;
    e.leftEndRow = leftTop ? e.top : e.bottom;
    e.rightEndRow = leftTop ? e.bottom : e.top;
    return e;
}

}  // namespace

bool Game::RowSpanEmpty(std::int32_t fromColumn, std::int32_t toColumn, std::int32_t row) const {
    for (std::int32_t column = fromColumn; column <= toColumn; ++column) {
        if (At(column, row) != EmptyCell) {
            return false;
        }
    }
    return true;
}

bool Game::ColumnSpanEmpty(std::int32_t column, std::int32_t fromRow, std::int32_t toRow) const {
    for (std::int32_t row = fromRow; row <= toRow; ++row) {
        if (At(column, row) != EmptyCell) {
            return false;
        }
    }
    return true;
}

bool Game::CanConnect(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const {
    return ConnectsViaRow(column1, row1, column2, row2) || ConnectsViaColumn(column1, row1, column2, row2);
}

// Paths whose middle segment runs along row i; each leg runs down its end's
// column from the end (excluded) to the corner in row i (included).
bool Game::ConnectsViaRow(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const {
    if (column1 == column2) {
        return false;
    }
    const Ends e = OrderEnds(column1, row1, column2, row2);
    auto middleEmpty = [&](int i) { return RowSpanEmpty(e.left + 1, e.right - 1, i); };

    for (int i = e.top + 1; i <= e.bottom - 1; ++i) {
        if (middleEmpty(i) && ColumnSpanEmpty(e.topEndColumn, e.top + 1, i) &&
            ColumnSpanEmpty(e.bottomEndColumn, i, e.bottom - 1)) {
            return true;
        }
    }
    for (int i = 0; i <= e.top; ++i) {
        if (middleEmpty(i) && ColumnSpanEmpty(e.topEndColumn, i, e.top - 1) &&
            ColumnSpanEmpty(e.bottomEndColumn, i, e.bottom - 1)) {
            return true;
        }
    }
    for (int i = e.bottom; i <= BoardRows - 1; ++i) {
        if (middleEmpty(i) && ColumnSpanEmpty(e.topEndColumn, e.top + 1, i) &&
            ColumnSpanEmpty(e.bottomEndColumn, e.bottom + 1, i)) {
            return true;
        }
    }
    return false;
}

// The same with rows and columns exchanged: the middle segment runs along column j.
bool Game::ConnectsViaColumn(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const {
    if (row1 == row2) {
        return false;
    }
    const Ends e = OrderEnds(column1, row1, column2, row2);
    auto middleEmpty = [&](int j) { return ColumnSpanEmpty(j, e.top + 1, e.bottom - 1); };

    for (int j = e.left + 1; j <= e.right - 1; ++j) {
        if (middleEmpty(j) && RowSpanEmpty(e.left + 1, j, e.leftEndRow) &&
            RowSpanEmpty(j, e.right - 1, e.rightEndRow)) {
            return true;
        }
    }
    for (int j = 0; j <= e.left; ++j) {
        if (middleEmpty(j) && RowSpanEmpty(j, e.left - 1, e.leftEndRow) &&
            RowSpanEmpty(j, e.right - 1, e.rightEndRow)) {
            return true;
        }
    }
    for (int j = e.right; j <= BoardColumns - 1; ++j) {
        if (middleEmpty(j) && RowSpanEmpty(e.left + 1, j, e.leftEndRow) &&
            RowSpanEmpty(e.right + 1, j, e.rightEndRow)) {
            return true;
        }
    }
    return false;
}
