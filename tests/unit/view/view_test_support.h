// Boards as small text pictures, and a Blitter that records its calls.
#pragma once

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "view/blitter.h"

/* An empty board of the given size mode; each string is one row from row 1
   down, tokens separated by spaces from column 1 on: a cell code, or "." for
   an empty cell. */
inline Game BoardGame(std::int32_t sizeMode, std::initializer_list<const char*> rows = {}) {
    Game game;
    game.cells.fill(EmptyCell);
    game.sizeMode = sizeMode;
    game.tilesLeft = 0;
    game.elapsedSeconds = 0;
    int row = 1;
    for (const char* text : rows) {
        std::istringstream tokens(text);
        std::string token;
        for (int column = 1; tokens >> token; ++column) {
            if (token != ".") {
                game.At(column, row) = std::stoi(token);
                ++game.tilesLeft;
            }
        }
        ++row;
    }
    return game;
}

enum class BlitOp { Copy, And, Or };

struct BlitCall {
    BlitOp op;
    Point to;
    Rect from;
    friend bool operator==(const BlitCall& a, const BlitCall& b) {
        return a.op == b.op && a.to.x == b.to.x && a.to.y == b.to.y && a.from.x == b.from.x &&
               a.from.y == b.from.y && a.from.width == b.from.width && a.from.height == b.from.height;
    }
    friend std::ostream& operator<<(std::ostream& out, const BlitCall& c) {
        static const char* names[] = {"Copy", "And", "Or"};
        return out << names[static_cast<int>(c.op)] << " to (" << c.to.x << "," << c.to.y << ") from ("
                   << c.from.x << "," << c.from.y << " " << c.from.width << "x" << c.from.height << ")";
    }
};

class RecordingBlitter : public Blitter {
public:
    void Copy(Point to, Rect from) override { calls.push_back({BlitOp::Copy, to, from}); }
    void And(Point to, Rect from) override { calls.push_back({BlitOp::And, to, from}); }
    void Or(Point to, Rect from) override { calls.push_back({BlitOp::Or, to, from}); }
    std::vector<BlitCall> calls;
};
