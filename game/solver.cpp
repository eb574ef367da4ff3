#include "game/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

// The search and why each short cut keeps it exact:
//
// - A position is the set of tiles still on the board. Without gravity tiles
//   never move; with it each column keeps its tiles in their order, packed
//   down to row 8. So the set fixes the board, whatever order of removals
//   led to it, and a set proved dead (no removal order from it empties the
//   board) is dead however it is reached again: the table of dead sets only
//   skips work whose answer is known. Every position the search leaves
//   without success is dead, unless the budget cut it short.
// - An odd number of tiles of one kind can never all go, two at a time.
// - Without gravity a removal only empties cells, so every path open before
//   it stays open after it. Hence if all tiles left of one kind can be
//   removed now (a joinable pair of its last two, or two pairs of its last
//   four, one after the other), doing so first is safe: any sequence that
//   empties the board still works with that kind's removals taken out and
//   done first, since each later path crosses only cells that are empty in
//   that sequence too. Such a position gets that one child only.
// - Without gravity, for the same reason, a board is dead when some tile can
//   never leave even in a looser game where a tile goes alone as soon as a
//   path joins it to the cell of any tile of its kind on the board (the
//   partner may have gone already). Each real removal of a and b is two such
//   steps, so a real sequence that empties the board is a loose one too; the
//   loose game only gains by going on, so its greedy closure is everything
//   it can ever remove.

namespace {

constexpr int MaxTiles = NormalColumns * PlayfieldRows;
constexpr std::uint8_t NoTile = 0xFF;
constexpr int TileWords = 3;
// Words 0 to 2 hold the removed tiles, 3 and 4 two bits a kind: the pairing
// chosen for a kind whose four tiles are all still there (0: none yet).
constexpr int KeyWords = 5;

using Key = std::array<std::uint64_t, KeyWords>;

bool Has(const Key& set, int tile) { return (set[tile >> 6] >> (tile & 63)) & 1u; }
void Put(Key& set, int tile) { set[tile >> 6] |= std::uint64_t{1} << (tile & 63); }

int HighestBit(std::uint32_t bits) { return 31 - __builtin_clz(bits); }
int LowestBit(std::uint32_t bits) { return __builtin_ctz(bits); }

/* Bits from..to, both included; none when from > to. 0 <= from, to < 32. */
std::uint32_t Span(int from, int to) {
    if (from > to) return 0;
    const std::uint32_t upTo = to >= 31 ? ~std::uint32_t{0} : (std::uint32_t{2} << to) - 1;
    return upTo & ~((std::uint32_t{1} << from) - 1);
}

struct Position {
    std::array<std::uint8_t, CellCount> tileAt;  // tile number, or NoTile
    std::array<std::uint8_t, MaxTiles> cellOf;   // where each tile on the board stands
    std::array<std::uint32_t, BoardRows> rowBits;       // bit c: (c, row) holds a tile
    std::array<std::uint32_t, BoardColumns> columnBits;  // bit r: (column, r) holds a tile
    Key gone;  // tiles removed so far, and the pairings chosen
    std::array<std::uint8_t, TileKinds> kindLeft;
    std::uint64_t hash;
    int tilesLeft;
    bool settled;  // with gravity: no column has a gap
};

int ColumnOf(int cell) { return cell / BoardRows; }
int RowOf(int cell) { return cell % BoardRows; }

struct Run {
    int first;
    int last;
};

/* A tile's cell and the empty cells its legs can reach along its column and
   its row, its own cell included: the corners a path of at most two turns
   can turn in. */
struct Reach {
    int column;
    int row;
    Run vertical;
    Run horizontal;
};

Reach ReachOf(const Position& p, int cell) {
    const int column = ColumnOf(cell), row = RowOf(cell);
    const std::uint32_t down = p.columnBits[column];
    const std::uint32_t above = down & ((std::uint32_t{1} << row) - 1);
    const std::uint32_t below = down >> (row + 1);
    const std::uint32_t across = p.rowBits[row];
    const std::uint32_t left = across & ((std::uint32_t{1} << column) - 1);
    const std::uint32_t right = across >> (column + 1);
    return {column, row,
            {above ? HighestBit(above) + 1 : 0, below ? row + LowestBit(below) : BoardRows - 1},
            {left ? HighestBit(left) + 1 : 0, right ? column + LowestBit(right) : BoardColumns - 1}};
}

// The rules' connection test on the bit boards: a middle line common to both
// legs' runs whose span between the two ends is empty.
bool Joinable(const Position& p, const Reach& a, const Reach& b) {
    if (a.column != b.column) {
        const std::uint32_t span = Span(std::min(a.column, b.column) + 1, std::max(a.column, b.column) - 1);
        const int last = std::min(a.vertical.last, b.vertical.last);
        for (int row = std::max(a.vertical.first, b.vertical.first); row <= last; ++row) {
            if ((p.rowBits[row] & span) == 0) return true;
        }
    }
    if (a.row != b.row) {
        const std::uint32_t span = Span(std::min(a.row, b.row) + 1, std::max(a.row, b.row) - 1);
        const int last = std::min(a.horizontal.last, b.horizontal.last);
        for (int column = std::max(a.horizontal.first, b.horizontal.first); column <= last; ++column) {
            if ((p.columnBits[column] & span) == 0) return true;
        }
    }
    return false;
}

bool Joinable(const Position& p, int a, int b) { return Joinable(p, ReachOf(p, a), ReachOf(p, b)); }

void Clear(Position& p, int cell) {
    p.tileAt[cell] = NoTile;
    p.rowBits[RowOf(cell)] &= ~(std::uint32_t{1} << ColumnOf(cell));
    p.columnBits[ColumnOf(cell)] &= ~(std::uint32_t{1} << RowOf(cell));
}

void Place(Position& p, int tile, int cell) {
    p.tileAt[cell] = static_cast<std::uint8_t>(tile);
    p.cellOf[tile] = static_cast<std::uint8_t>(cell);
    p.rowBits[RowOf(cell)] |= std::uint32_t{1} << ColumnOf(cell);
    p.columnBits[ColumnOf(cell)] |= std::uint32_t{1} << RowOf(cell);
}

// The rules' fall for one column: its tiles, in order, down to row 8.
void Settle(Position& p, int column) {
    std::array<std::uint8_t, PlayfieldRows> kept{};
    int count = 0;
    for (int row = 1; row <= PlayfieldRows; ++row) {
        const int cell = CellIndex(column, row);
        if (p.tileAt[cell] != NoTile) kept[count++] = p.tileAt[cell];
        Clear(p, cell);
    }
    for (int n = 0; n < count; ++n) Place(p, kept[n], CellIndex(column, PlayfieldRows - count + 1 + n));
}

struct Move {
    std::uint8_t a;  // cells
    std::uint8_t b;
    std::int16_t score;
};

/* Dead sets by their tile sets: open addressing, a few slots a bucket, the
   table doubling up to a bound and then overwriting. Losing an entry only
   costs the work of proving it again. */
class DeadTable {
public:
    DeadTable() : slots_(std::size_t{1} << 14) {}

    bool Contains(const Position& p) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t probe = 0; probe < Probes; ++probe) {
            const Slot& slot = slots_[(p.hash + probe) & mask];
            if (!slot.used) return false;
            if (slot.key == p.gone) return true;
        }
        return false;
    }

    void Insert(const Position& p) {
        if (count_ * 2 > slots_.size() && slots_.size() < MaxSlots) Grow();
        Store(p.gone, p.hash);
    }

private:
    static constexpr std::size_t Probes = 8;
    static constexpr std::size_t MaxSlots = std::size_t{1} << 21;
    struct Slot {
        Key key{};
        std::uint64_t hashOf = 0;
        bool used = false;
    };

    void Store(const Key& key, std::uint64_t hash) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t probe = 0; probe < Probes; ++probe) {
            Slot& slot = slots_[(hash + probe) & mask];
            if (!slot.used) {
                slot = Slot{key, hash, true};
                ++count_;
                return;
            }
            if (slot.key == key) return;
        }
        slots_[(hash + (hash >> 40) % Probes) & mask] = Slot{key, hash, true};
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.used) Store(slot.key, slot.hashOf);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Partners of the four tiles of a kind, by its pairing 1 to 3.
constexpr std::array<std::array<int, 4>, 4> PartnerIn = {{{0, 0, 0, 0}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}}};

class Solver {
public:
    Solver(const Snapshot& cells, bool gravity, SolveBudget budget) : gravity_(gravity), budget_(budget) {
        Position& root = stack_[0];
        root.tileAt.fill(NoTile);
        root.cellOf.fill(0);
        root.rowBits.fill(0);
        root.columnBits.fill(0);
        root.gone.fill(0);
        root.kindLeft.fill(0);
        root.hash = 0;
        root.settled = true;
        std::uint64_t mix = 0x9E3779B97F4A7C15ull;
        auto nextKey = [&mix] {
            // splitmix64: fixed, well-spread keys
            mix += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = mix;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (int column = 1; column <= NormalColumns; ++column) {
            for (int row = 1; row <= PlayfieldRows; ++row) {
                const CellCode code = cells[CellIndex(column, row)];
                if (code < 0 || code >= 2 * TileKinds) continue;
                const int tile = tiles_++;
                kindOf_[tile] = static_cast<std::uint8_t>(code % TileKinds);
                kindTiles_[kindOf_[tile]].push_back(static_cast<std::uint8_t>(tile));
                ++root.kindLeft[kindOf_[tile]];
                tileKey_[tile] = nextKey();
                Place(root, tile, CellIndex(column, row));
            }
        }
        for (auto& keys : pairingKey_)
            for (std::uint64_t& key : keys) key = nextKey();
        root.tilesLeft = tiles_;
        pairings_ = !gravity_;
        for (const auto& tiles : kindTiles_) pairings_ = pairings_ && tiles.size() <= 4;
        if (gravity_) {
            for (int column = 1; column <= NormalColumns; ++column) {
                const std::uint32_t bits = root.columnBits[column];
                const int count = __builtin_popcount(bits);
                if (bits != Span(PlayfieldRows + 1 - count, PlayfieldRows)) root.settled = false;
            }
        }
    }

    SolveResult Run() {
        SolveResult result;
        start_ = std::chrono::steady_clock::now();
        for (const auto& tiles : kindTiles_) {
            if (tiles.size() % 2 != 0) {
                result.answer = SolveAnswer::Unclearable;
                return result;
            }
        }
        const bool found = pairings_ ? VisitByPairings(0) : Visit(0);
        result.positions = positions_;
        if (found) {
            result.answer = SolveAnswer::Clearable;
            for (int depth = 0; depth < solvedDepth_; ++depth) {
                for (const Move& m : steps_[depth])
                    result.removals.push_back(Removal{{ColumnOf(m.a), RowOf(m.a)}, {ColumnOf(m.b), RowOf(m.b)}});
            }
        } else {
            result.answer = aborted_ ? SolveAnswer::Undecided : SolveAnswer::Unclearable;
        }
        return result;
    }

private:
    // Counts the position and tells whether the budget is spent.
    bool Spent() {
        ++positions_;
        bool spent = budget_.maxPositions > 0 && positions_ > budget_.maxPositions;
        if (!spent && budget_.maxMilliseconds > 0 && (positions_ & 255) == 0) {
            spent = std::chrono::steady_clock::now() - start_ >= std::chrono::milliseconds(budget_.maxMilliseconds);
        }
        aborted_ = aborted_ || spent;
        return spent;
    }

    // Every removal order, with gravity or with kinds of more than four tiles.
    bool Visit(int depth) {
        Position& p = stack_[depth];
        if (p.tilesLeft == 0) {
            solvedDepth_ = depth;
            return true;
        }
        if (dead_.Contains(p)) return false;
        if (Spent()) return false;
        std::vector<Move>& moves = moves_[depth];
        FindMoves(p, moves);
        Order(p, moves);
        for (const Move& move : moves) {
            steps_[depth].assign(1, move);
            stack_[depth + 1] = p;
            Remove(stack_[depth + 1], move);
            if (Visit(depth + 1)) return true;
            if (aborted_) return false;
        }
        dead_.Insert(p);
        return false;
    }

    // Without gravity, each kind of four is given one of its three pairings
    // in turn. Once every kind's pairing is fixed, removing any pair of them
    // that can go is safe (paths only open), so the removals that can go are
    // simply made; branching happens only over the pairings.
    bool VisitByPairings(int depth) {
        Position& p = stack_[depth];
        steps_[depth].clear();
        MakeSafeRemovals(p, steps_[depth]);
        if (p.tilesLeft == 0) {
            solvedDepth_ = depth + 1;
            return true;
        }
        if (dead_.Contains(p)) return false;
        if (Spent()) return false;
        if (LooseClosureMisses(p)) {
            dead_.Insert(p);
            return false;
        }
        // A kind of four without a pairing that has a pair open now; its
        // pairings holding an open pair first.
        int chosen = -1;
        bool chosenOpen = false;
        std::array<int, 3> order{1, 2, 3};
        for (int kind = 0; kind < TileKinds && !chosenOpen; ++kind) {
            if (p.kindLeft[kind] != 4 || Pairing(p, kind) != 0) continue;
            const std::array<std::uint8_t, 4> cells = CellsOf(p, kind);
            std::array<int, 3> byOpen{};
            int open = 0, closed = 2;
            for (int pairing = 1; pairing <= 3; ++pairing) {
                const int other = PartnerIn[pairing][0] == 1 ? 2 : 1;
                const bool any = Joinable(p, cells[0], cells[PartnerIn[pairing][0]]) ||
                                 Joinable(p, cells[other], cells[PartnerIn[pairing][other]]);
                byOpen[any ? open++ : closed--] = pairing;
            }
            if (open > 0) {
                chosen = kind;
                order = byOpen;
                chosenOpen = true;
            }
        }
        // With no pair open in a kind left to choose for, no removal is
        // possible at all: the safe ones have all been made.
        if (chosen >= 0) {
            for (int pairing : order) {
                Position& next = stack_[depth + 1];
                next = p;
                SetPairing(next, chosen, pairing);
                if (VisitByPairings(depth + 1)) return true;
                if (aborted_) return false;
            }
        }
        dead_.Insert(p);
        return false;
    }

    int Pairing(const Position& p, int kind) const {
        return static_cast<int>((p.gone[TileWords + kind / 32] >> (kind % 32 * 2)) & 3u);
    }

    void SetPairing(Position& p, int kind, int pairing) const {
        std::uint64_t& word = p.gone[TileWords + kind / 32];
        const int shift = kind % 32 * 2;
        p.hash ^= pairingKey_[kind][(word >> shift) & 3u] ^ pairingKey_[kind][pairing];
        word = (word & ~(std::uint64_t{3} << shift)) | (static_cast<std::uint64_t>(pairing) << shift);
    }

    /* The cells of a kind's four tiles, in the kind's own order. */
    std::array<std::uint8_t, 4> CellsOf(const Position& p, int kind) const {
        std::array<std::uint8_t, 4> cells{};
        for (int n = 0; n < 4; ++n) cells[n] = p.cellOf[kindTiles_[kind][n]];
        return cells;
    }

    bool JoinableWithout(Position& p, int a, int b, int c, int d) const {
        const int tileA = p.tileAt[a], tileB = p.tileAt[b];
        Clear(p, a);
        Clear(p, b);
        const bool joinable = Joinable(p, c, d);
        Place(p, tileA, a);
        Place(p, tileB, b);
        return joinable;
    }

    // Removals that keep every way of emptying the board under the pairings
    // chosen so far: a kind's last two; a pair of a kind's chosen pairing; a
    // kind of four without a pairing whose four can all go now.
    void MakeSafeRemovals(Position& p, std::vector<Move>& made) const {
        for (bool progress = true; progress;) {
            progress = false;
            for (int kind = 0; kind < TileKinds; ++kind) {
                const int left = p.kindLeft[kind];
                if (left == 2) {
                    std::array<std::uint8_t, 2> cells{};
                    int count = 0;
                    for (std::uint8_t tile : kindTiles_[kind])
                        if (!Has(p.gone, tile)) cells[count++] = p.cellOf[tile];
                    if (Joinable(p, cells[0], cells[1])) {
                        made.push_back(Move{cells[0], cells[1], 0});
                        Remove(p, made.back());
                        progress = true;
                    }
                    continue;
                }
                if (left != 4) continue;
                const std::array<std::uint8_t, 4> cells = CellsOf(p, kind);
                const int pairing = Pairing(p, kind);
                for (int first = 0; first < 4; ++first) {
                    for (int second = first + 1; second < 4; ++second) {
                        if (pairing != 0 && PartnerIn[pairing][first] != second) continue;
                        if (!Joinable(p, cells[first], cells[second])) continue;
                        int third = 0;
                        while (third == first || third == second) ++third;
                        int fourth = 6 - first - second - third;
                        if (pairing == 0 && !JoinableWithout(p, cells[first], cells[second], cells[third], cells[fourth]))
                            continue;
                        made.push_back(Move{cells[first], cells[second], 0});
                        Remove(p, made.back());
                        if (pairing == 0) {
                            made.push_back(Move{cells[third], cells[fourth], 0});
                            Remove(p, made.back());
                        }
                        SetPairing(p, kind, 0);
                        progress = true;
                        first = second = 4;
                    }
                }
            }
        }
    }

    void FindMoves(const Position& p, std::vector<Move>& moves) const {
        moves.clear();
        for (int kind = 0; kind < TileKinds; ++kind) {
            if (p.kindLeft[kind] == 0) continue;
            std::array<Reach, MaxTiles> here;
            int count = 0;
            for (std::uint8_t tile : kindTiles_[kind])
                if (!Has(p.gone, tile)) here[count++] = ReachOf(p, p.cellOf[tile]);
            for (int i = 0; i < count; ++i)
                for (int j = i + 1; j < count; ++j)
                    if (Joinable(p, here[i], here[j]))
                        moves.push_back(Move{static_cast<std::uint8_t>(CellIndex(here[i].column, here[i].row)),
                                             static_cast<std::uint8_t>(CellIndex(here[j].column, here[j].row)), 0});
        }
    }

    // The looser game of the notes above: a tile goes alone once a path
    // joins it to a tile it may pair with (its chosen partner, or any tile of
    // its kind on the board while the kind has no pairing).
    bool LooseClosureMisses(const Position& p) const {
        Position loose = p;
        std::array<bool, MaxTiles> left{};
        int remaining = 0;
        for (int tile = 0; tile < tiles_; ++tile) {
            left[tile] = !Has(p.gone, tile);
            remaining += left[tile] ? 1 : 0;
        }
        for (bool progress = true; progress && remaining > 0;) {
            progress = false;
            for (int tile = 0; tile < tiles_; ++tile) {
                if (!left[tile]) continue;
                const int kind = kindOf_[tile];
                const auto& same = kindTiles_[kind];
                const int pairing = p.kindLeft[kind] == 4 ? Pairing(p, kind) : 0;
                const int self = static_cast<int>(std::find(same.begin(), same.end(), tile) - same.begin());
                const Reach reach = ReachOf(loose, p.cellOf[tile]);
                for (int n = 0; n < static_cast<int>(same.size()); ++n) {
                    const int partner = same[n];
                    if (partner == tile || Has(p.gone, partner)) continue;
                    if (pairing != 0 && PartnerIn[pairing][self] != n) continue;
                    if (Joinable(loose, reach, ReachOf(loose, p.cellOf[partner]))) {
                        left[tile] = false;
                        --remaining;
                        progress = true;
                        Clear(loose, p.cellOf[tile]);
                        break;
                    }
                }
            }
        }
        return remaining > 0;
    }

    // Kinds nearly gone first, then the lower pairs; any order is exact.
    void Order(const Position& p, std::vector<Move>& moves) const {
        for (Move& move : moves) {
            const int left = p.kindLeft[kindOf_[p.tileAt[move.a]]];
            move.score = static_cast<std::int16_t>((left == 2 ? 100 : 0) + RowOf(move.a) + RowOf(move.b));
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.score > y.score; });
    }

    void Remove(Position& p, const Move& move) const {
        for (std::uint8_t cell : {move.a, move.b}) {
            const int tile = p.tileAt[cell];
            Put(p.gone, tile);
            p.hash ^= tileKey_[tile];
            --p.kindLeft[kindOf_[tile]];
            Clear(p, cell);
        }
        p.tilesLeft -= 2;
        if (!gravity_) return;
        if (!p.settled) {
            for (int column = 1; column <= NormalColumns; ++column) Settle(p, column);
            p.settled = true;
            return;
        }
        Settle(p, ColumnOf(move.a));
        if (ColumnOf(move.b) != ColumnOf(move.a)) Settle(p, ColumnOf(move.b));
    }

    static constexpr int Depths = MaxTiles / 2 + 2;
    const bool gravity_;
    const SolveBudget budget_;
    bool pairings_ = false;
    int tiles_ = 0;
    std::array<std::uint8_t, MaxTiles> kindOf_{};
    std::array<std::uint64_t, MaxTiles> tileKey_{};
    std::array<std::array<std::uint64_t, 4>, TileKinds> pairingKey_{};
    std::array<std::vector<std::uint8_t>, TileKinds> kindTiles_;
    std::array<Position, Depths> stack_;
    std::array<std::vector<Move>, Depths> moves_;
    std::array<std::vector<Move>, Depths> steps_;
    int solvedDepth_ = 0;
    std::int64_t positions_ = 0;
    bool aborted_ = false;
    std::chrono::steady_clock::time_point start_;
    DeadTable dead_;
};

}  // namespace

SolveResult SolveBoard(const Snapshot& cells, bool gravity, SolveBudget budget) {
    auto solver = std::make_unique<Solver>(cells, gravity, budget);
    return solver->Run();
}
