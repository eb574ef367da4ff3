#include "game/game.h"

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

// A leg runs along its end's column (or row) from the end, excluded, to the
// corner, included; the corners a leg can reach form one unbroken run of empty
// cells next to the end, the end's own line counting as an empty leg. A path
// exists when some line common to both runs has an empty middle span, which is
// what trying every candidate line with its three spans would find, with each
// cell read at most a few times.

namespace {

struct Run {
    int first;
    int last;
};

Run VerticalReach(const Game& game, int column, int row) {
    Run run{row, row};
    while (run.first > 0 && game.At(column, run.first - 1) == EmptyCell) --run.first;
    while (run.last < BoardRows - 1 && game.At(column, run.last + 1) == EmptyCell) ++run.last;
    return run;
}

Run HorizontalReach(const Game& game, int column, int row) {
    Run run{column, column};
    while (run.first > 0 && game.At(run.first - 1, row) == EmptyCell) --run.first;
    while (run.last < BoardColumns - 1 && game.At(run.last + 1, row) == EmptyCell) ++run.last;
    return run;
}

}  // namespace

// Paths whose middle segment runs along a row, between the two end columns.
bool Game::ConnectsViaRow(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const {
    if (column1 == column2) {
        return false;
    }
    const Run reach1 = VerticalReach(*this, column1, row1);
    const Run reach2 = VerticalReach(*this, column2, row2);
    const int first = reach1.first > reach2.first ? reach1.first : reach2.first;
    const int last = reach1.last < reach2.last ? reach1.last : reach2.last;
    const int left = column1 < column2 ? column1 : column2;
    const int right = column1 < column2 ? column2 : column1;
    for (int row = first; row <= last; ++row) {
        if (RowSpanEmpty(left + 1, right - 1, row)) {
            return true;
        }
    }
    return false;
}

// Paths whose middle segment runs along a column, between the two end rows.
bool Game::ConnectsViaColumn(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2) const {
    if (row1 == row2) {
        return false;
    }
    const Run reach1 = HorizontalReach(*this, column1, row1);
    const Run reach2 = HorizontalReach(*this, column2, row2);
    const int first = reach1.first > reach2.first ? reach1.first : reach2.first;
    const int last = reach1.last < reach2.last ? reach1.last : reach2.last;
    const int top = row1 < row2 ? row1 : row2;
    const int bottom = row1 < row2 ? row2 : row1;
    for (int column = first; column <= last; ++column) {
        if (ColumnSpanEmpty(column, top + 1, bottom - 1)) {
            return true;
        }
    }
    return false;
}
