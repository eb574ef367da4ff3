// Boards as small text pictures, and a Blitter that records its calls.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/picture.h"
#include "view/blitter.h"

/* A board of the given size mode from a picture (support/picture.h); the
   counter shows its tiles and the clock 0. */
inline Game BoardGame(std::int32_t sizeMode, const char* picture = "") {
    Game game;
    game.cells = support::ParsePicture(picture).value();
    game.sizeMode = sizeMode;
    game.tilesLeft = support::CountTiles(game.cells);
    game.elapsedSeconds = 0;
    return game;
}

enum class BlitOp { Copy, And, Or };

struct BlitCall {
    BlitOp op;
    Point to;
    Rect from;
    friend bool operator==(const BlitCall& a, const BlitCall& b) {
        return a.op == b.op && a.to.x == b.to.x && a.to.y == b.to.y && a.from.x == b.from.x && a.from.y == b.from.y &&
               a.from.width == b.from.width && a.from.height == b.from.height;
    }
    friend std::ostream& operator<<(std::ostream& out, const BlitCall& c) {
        static const char* names[] = {"Copy", "And", "Or"};
        return out << names[static_cast<int>(c.op)] << " to (" << c.to.x << "," << c.to.y << ") from (" << c.from.x
                   << "," << c.from.y << " " << c.from.width << "x" << c.from.height << ")";
    }
};

class RecordingBlitter : public Blitter {
public:
    void Copy(Point to, Rect from) override { calls.push_back({BlitOp::Copy, to, from}); }
    void And(Point to, Rect from) override { calls.push_back({BlitOp::And, to, from}); }
    void Or(Point to, Rect from) override { calls.push_back({BlitOp::Or, to, from}); }
    std::vector<BlitCall> calls;
};
