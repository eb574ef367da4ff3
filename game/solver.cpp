#include "game/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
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
//   without success is dead, unless a limit cut it short: a position is put
//   in the table only once every child was proved dead (or it was itself),
//   never when a run's length or the budget ran out beneath it, since the
//   next run reads the same table.
// - An odd number of tiles of one kind can never all go, two at a time.
// - Taking a whole kind at once: when the last two tiles of a kind can be
//   removed, or its last four as two pairs one after the other, and either
//   there is no gravity or no tile stands above any of them, doing so now
//   is safe. Any sequence that empties the board still does with those
//   removals taken out and made first: without gravity a removal only
//   empties cells, and with gravity a tile's row depends only on how many
//   tiles are below it, so nothing else moves for them. Every other tile
//   stands where it stood in that sequence, on a board with more cells
//   empty, so each path stays open. Such a position gets that one child.
// - Barred pairs: once a removal m that can be made at S is proved to lead
//   to a dead position, no sequence from S that empties the board removes m
//   at any point, since m could be brought to the front: without gravity
//   paths only open; with gravity this holds when no tile stands above
//   either tile of m (as for whole kinds), and only such pairs are barred.
//   Nor does any sequence from a position reached from S by other
//   removals. So m is not tried again below S's later children, and a kind
//   whose tiles left cannot be paired without a barred pair makes the
//   position dead. A position proved dead this way is dead outright: any
//   sequence from it would avoid the barred pairs anyway. A kind of four
//   with all four left goes as two pairs, so once one pair is barred its
//   other two tiles' pair is too: it goes only beside the barred one.
// - The looser game, without gravity, once some pair is barred: a tile goes
//   alone as soon as a path joins it to the cell of a tile of its kind on
//   the board with which it makes no barred pair (that tile may have gone
//   already). Each real removal of a and b is two such steps, so a sequence
//   that empties the board is one of the looser game too; and that game
//   only gains by going on, so its greedy closure is all it can ever
//   remove. A tile the closure leaves makes the position dead.
// - Probing pairings, without gravity: a kind of four with all four left
//   goes as one of its three pairings. When the looser game, with that
//   kind held to one pairing (its other pairs barred for the game), leaves
//   a tile, no sequence that empties the board from here makes that
//   pairing, so its two pairs are barred (as above, here and below).
// - The order in which moves are tried, and the restarts in other orders,
//   change only how soon an answer is found.

namespace {

constexpr int MaxTiles = NormalColumns * PlayfieldRows;
constexpr std::uint8_t NoTile = 0xFF;
using Key = std::array<std::uint64_t, 3>;  // a bit for each tile

bool Same(const Key& a, const Key& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
bool IsEmpty(const Key& set) { return (set[0] | set[1] | set[2]) == 0; }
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
    std::array<std::uint8_t, CellCount> tileAt;          // tile number, or NoTile
    std::array<std::uint8_t, MaxTiles> cellOf;           // where each tile on the board stands
    std::array<std::uint32_t, BoardRows> rowBits;        // bit c: (c, row) holds a tile
    std::array<std::uint32_t, BoardColumns> columnBits;  // bit r: (column, r) holds a tile
    Key gone;                                            // tiles removed so far
    std::array<std::uint8_t, TileKinds> kindLeft;
    // For kinds of at most four tiles: a bit for each pair of the kind's
    // tiles (PairBit) known to be in no sequence that empties the board
    // from here (the barred pairs of the notes above).
    std::array<std::uint8_t, TileKinds> barred;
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
    return {column,
            row,
            {above ? HighestBit(above) + 1 : 0, below ? row + LowestBit(below) : BoardRows - 1},
            {left ? HighestBit(left) + 1 : 0, right ? column + LowestBit(right) : BoardColumns - 1}};
}

/* All four cells beside the tile's hold tiles (the border's never do). */
bool Shut(const Position& p, int cell) {
    const int column = ColumnOf(cell), row = RowOf(cell);
    return ((p.columnBits[column] >> (row - 1)) & 5u) == 5u && ((p.rowBits[row] >> (column - 1)) & 5u) == 5u;
}

bool Neighbours(int a, int b) { return std::abs(ColumnOf(a) - ColumnOf(b)) + std::abs(RowOf(a) - RowOf(b)) == 1; }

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

/* The empty run along `line` (bit i: cell i holds a tile) beside `at`, `at`
   included, within 0..size-1. */
Run RunAlong(std::uint32_t line, int at, int size) {
    const std::uint32_t before = line & ((std::uint32_t{1} << at) - 1);
    const std::uint32_t after = line >> (at + 1);
    return {before ? HighestBit(before) + 1 : 0, after ? at + LowestBit(after) : size - 1};
}

// Joinable for one pair, each leg's run taken only when its middle lines
// are tried: the same answer, with no reach kept.
bool JoinableCells(const Position& p, int a, int b) {
    const int ca = ColumnOf(a), ra = RowOf(a), cb = ColumnOf(b), rb = RowOf(b);
    if (ca != cb) {
        const Run va = RunAlong(p.columnBits[ca], ra, BoardRows), vb = RunAlong(p.columnBits[cb], rb, BoardRows);
        const std::uint32_t span = Span(std::min(ca, cb) + 1, std::max(ca, cb) - 1);
        for (int row = std::max(va.first, vb.first), last = std::min(va.last, vb.last); row <= last; ++row)
            if ((p.rowBits[row] & span) == 0) return true;
    }
    if (ra != rb) {
        const Run ha = RunAlong(p.rowBits[ra], ca, BoardColumns), hb = RunAlong(p.rowBits[rb], cb, BoardColumns);
        const std::uint32_t span = Span(std::min(ra, rb) + 1, std::max(ra, rb) - 1);
        for (int column = std::max(ha.first, hb.first), last = std::min(ha.last, hb.last); column <= last; ++column)
            if ((p.columnBits[column] & span) == 0) return true;
    }
    return false;
}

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
// Only the tiles above a gap move; the rows change only where the column's
// filled cells did.
void Settle(Position& p, int column) {
    int fill = PlayfieldRows;
    for (std::uint32_t bits = p.columnBits[column]; bits != 0;) {
        const int row = HighestBit(bits);
        bits &= ~(std::uint32_t{1} << row);
        if (row != fill) {
            const std::uint8_t tile = p.tileAt[CellIndex(column, row)];
            p.tileAt[CellIndex(column, row)] = NoTile;
            p.tileAt[CellIndex(column, fill)] = tile;
            p.cellOf[tile] = static_cast<std::uint8_t>(CellIndex(column, fill));
        }
        --fill;
    }
    const std::uint32_t packed = Span(fill + 1, PlayfieldRows);
    for (std::uint32_t changed = p.columnBits[column] ^ packed; changed != 0; changed &= changed - 1)
        p.rowBits[LowestBit(changed)] ^= std::uint32_t{1} << column;
    p.columnBits[column] = packed;
}

struct Move {
    std::uint8_t a;  // cells
    std::uint8_t b;
    std::int16_t score;
};

/* The dead table's slots on the heap, grown by realloc: a large block
   grows where it stands or is remapped, so the old and the doubled table
   are not both held at once. New slots are empty. */
class Slots {
public:
    Slots() = default;
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    ~Slots() { std::free(data_); }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    Key& operator[](std::size_t n) { return data_[n]; }
    const Key& operator[](std::size_t n) const { return data_[n]; }

    /* False, the slots unchanged, when the memory is not there. */
    bool Resize(std::size_t size) {
        void* grown = std::realloc(data_, size * sizeof(Key));
        if (grown == nullptr) return false;
        data_ = static_cast<Key*>(grown);
        std::fill(data_ + size_, data_ + size, Key{});
        size_ = size;
        return true;
    }

private:
    Key* data_ = nullptr;
    std::size_t size_ = 0;
};

/* Dead sets by their tile sets: open addressing, a few slots a bucket, the
   table doubling up to a bound (24 MiB) and then overwriting. Losing an
   entry only costs the work of proving it again. A slot holds the set alone;
   the empty set marks a free slot (the whole board, never looked up again
   once it is dead). */
class DeadTable {
public:
    /* `tileKeys` give each tile's share of a set's hash. */
    DeadTable(const std::array<std::uint64_t, MaxTiles>& tileKeys, std::int64_t maxBytes)
        : tileKeys_(tileKeys), maxSlots_(MaxSlotsFor(maxBytes)) {}

    /* Starts loading the slots a later Contains of `hash` reads. */
    void Prefetch(std::uint64_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    bool Contains(const Key& key, std::uint64_t hash) const {
        if (slots_.empty()) return false;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t probe = 0; probe < Probes; ++probe) {
            const Key& slot = slots_[(hash + probe) & mask];
            if (IsEmpty(slot)) return false;
            if (Same(slot, key)) return true;
        }
        return false;
    }

    void Insert(const Key& key, std::uint64_t hash) {
        // Made at the first entry: most deals are cleared before any.
        if (slots_.empty() && !slots_.Resize(std::min(maxSlots_, std::size_t{1} << 12))) return;
        if (count_ * 2 > slots_.size() && slots_.size() < maxSlots_) Grow();
        Store(key, hash);
    }

private:
    static constexpr std::size_t Probes = 8;
    static constexpr std::size_t MaxSlots = std::size_t{1} << 20;

    /* The most slots, a power of two, that fit in `maxBytes` (0: MaxSlots);
       never fewer than a bucket's probes. */
    static std::size_t MaxSlotsFor(std::int64_t maxBytes) {
        if (maxBytes <= 0) return MaxSlots;
        std::size_t slots = MaxSlots;
        while (slots > Probes && static_cast<std::int64_t>(slots * sizeof(Key)) > maxBytes) slots /= 2;
        return slots;
    }

    void Store(const Key& key, std::uint64_t hash) {
        if (IsEmpty(key)) return;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t probe = 0; probe < Probes; ++probe) {
            Key& slot = slots_[(hash + probe) & mask];
            if (IsEmpty(slot)) {
                slot = key;
                ++count_;
                return;
            }
            if (Same(slot, key)) return;
        }
        slots_[(hash + (hash >> 40) % Probes) & mask] = key;
    }

    std::uint64_t HashOf(const Key& key) const {
        std::uint64_t hash = 0;
        for (int word = 0; word < 3; ++word)
            for (std::uint64_t bits = key[word]; bits != 0; bits &= bits - 1)
                hash ^= tileKeys_[word * 64 + __builtin_ctzll(bits)];
        return hash;
    }

    // In place: each set of the old slots is taken out and stored again in
    // the doubled table (one met again further on is simply moved again).
    // A set stored past a slot that is emptied later is found no more: as
    // any lost entry, that costs only the work of proving it again.
    void Grow() {
        const std::size_t old = slots_.size();
        if (!slots_.Resize(std::min(old * 2, maxSlots_))) {
            maxSlots_ = old;  // no memory for more: keep overwriting
            return;
        }
        for (std::size_t n = 0; n < old; ++n) {
            const Key key = slots_[n];
            if (IsEmpty(key)) continue;
            slots_[n] = Key{};
            --count_;
            Store(key, HashOf(key));
        }
    }

    const std::array<std::uint64_t, MaxTiles>& tileKeys_;
    std::size_t maxSlots_;
    Slots slots_;
    std::size_t count_ = 0;
};

/* A kind's tiles, in tile order. */
struct TileList {
    const std::uint8_t* first;
    const std::uint8_t* last;
    const std::uint8_t* begin() const { return first; }
    const std::uint8_t* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    std::uint8_t operator[](std::size_t n) const { return first[n]; }
};

class Solver {
public:
    Solver(const Snapshot& cells, bool gravity, SolveBudget budget, SolveTuning tuning)
        : gravity_(gravity), budget_(budget), tuning_(tuning), dead_(tileKey_, budget.maxTableBytes) {
        Position& root = stack_[0];
        root.tileAt.fill(NoTile);
        root.cellOf.fill(0);
        root.rowBits.fill(0);
        root.columnBits.fill(0);
        root.gone.fill(0);
        root.kindLeft.fill(0);
        root.barred.fill(0);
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
                localIndex_[tile] = root.kindLeft[kindOf_[tile]]++;
                tileKey_[tile] = nextKey();
                Place(root, tile, CellIndex(column, row));
            }
        }
        root.tilesLeft = tiles_;
        // Each kind's tiles in one list, in tile order, kind after kind.
        std::array<std::uint8_t, TileKinds> next{};
        for (int kind = 0; kind < TileKinds; ++kind) {
            kindStart_[kind + 1] = static_cast<std::uint8_t>(kindStart_[kind] + root.kindLeft[kind]);
            next[kind] = kindStart_[kind];
        }
        for (int tile = 0; tile < tiles_; ++tile) kindList_[next[kindOf_[tile]]++] = static_cast<std::uint8_t>(tile);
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
        for (int kind = 0; kind < TileKinds; ++kind) {
            if (TilesOf(kind).size() % 2 != 0) {
                result.answer = SolveAnswer::Unclearable;
                return result;
            }
        }
        // Runs of growing length, each in another order of moves, all
        // filling the one table of dead positions: a run that ends within
        // its length has the answer. An order that walks into a large dead
        // region is left for another before long.
        bool found = false;
        std::int64_t length = std::max<std::int64_t>(1, tuning_.firstRunPositions);
        for (run_ = 0;; ++run_) {
            runEnd_ = positions_ + length;
            found = Visit(0);
            if (found || !aborted_ || budgetSpent_) break;
            aborted_ = false;
            if (run_ % 2 == 1) length *= 2;
        }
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

    /* The removals open at the root: the benchmarks' measure of FindMoves. */
    int CountMoves() {
        FindMoves(stack_[0], moves_[0]);
        return static_cast<int>(moves_[0].size());
    }

private:
    // Counts the position and tells whether the budget is spent.
    bool Spent() {
        ++positions_;
        bool spent = budget_.maxPositions > 0 && positions_ > budget_.maxPositions;
        if (!spent && budget_.maxMilliseconds > 0 && (positions_ & 255) == 0) {
            spent = std::chrono::steady_clock::now() - start_ >= std::chrono::milliseconds(budget_.maxMilliseconds);
        }
        budgetSpent_ = budgetSpent_ || spent;
        aborted_ = aborted_ || spent || (runEnd_ > 0 && positions_ >= runEnd_);
        return aborted_;
    }

    // Every removal order from the position, but for whole kinds (above).
    // `checked`: the caller has just found the position missing from the
    // table of dead positions.
    bool Visit(int depth, bool checked = false) {
        Position& p = stack_[depth];
        if (p.tilesLeft == 0) {
            solvedDepth_ = depth;
            return true;
        }
        if (!checked && dead_.Contains(p.gone, p.hash)) return false;
        if (Spent()) return false;
        std::vector<Move>& moves = moves_[depth];
        closureOrdered_[depth] = 0;
        FindMoves(p, moves);
        if (AnyBarred(p)) {
            moves.erase(std::remove_if(moves.begin(), moves.end(), [&](const Move& m) { return Barred(p, m); }),
                        moves.end());
            if (BarredKindLeft(p) || (!gravity_ && !Probing() && LooseClosureMisses(depth, moves))) {
                dead_.Insert(p.gone, p.hash);
                return false;
            }
        }
        for (const Move& move : moves) {
            if (!TakeWholeKind(depth, move)) continue;
            const bool found = Visit(depth + 1);
            if (!found && !aborted_) dead_.Insert(p.gone, p.hash);  // a cut child proves nothing
            return found;
        }
        if (Probing()) {
            if (ProbeMatchings(p)) {
                dead_.Insert(p.gone, p.hash);
                return false;
            }
            moves.erase(std::remove_if(moves.begin(), moves.end(), [&](const Move& m) { return Barred(p, m); }),
                        moves.end());
        }
        Order(p, moves);
        for (const Move& move : moves) dead_.Prefetch(p.hash ^ tileKey_[p.tileAt[move.a]] ^ tileKey_[p.tileAt[move.b]]);
        for (const Move& move : moves) {
            // A child known dead is passed over before it is made.
            Key key = p.gone;
            Put(key, p.tileAt[move.a]);
            Put(key, p.tileAt[move.b]);
            if (dead_.Contains(key, p.hash ^ tileKey_[p.tileAt[move.a]] ^ tileKey_[p.tileAt[move.b]])) {
                if (Bar(p, move)) break;
                continue;
            }
            steps_[depth].assign(1, move);
            stack_[depth + 1] = p;
            Remove(stack_[depth + 1], move);
            if (Visit(depth + 1, true)) return true;
            if (aborted_) return false;  // cut short: neither it nor this position is proved dead
            if (Bar(p, move)) break;
        }
        dead_.Insert(p.gone, p.hash);
        return false;
    }

    // Probing costs some hundred microseconds a position: worth it only
    // once the first short runs have not found the answer.
    bool Probing() const { return !gravity_ && run_ >= tuning_.probeFromRun; }

    static bool AnyBarred(const Position& p) {
        for (std::uint8_t bits : p.barred)
            if (bits != 0) return true;
        return false;
    }

    // The looser game of the notes above: a tile goes alone once a path
    // joins it to a tile of its kind on the board with which it makes no
    // barred pair.
    // The tiles of the moves open now go first, unchecked. The others are
    // tried in the order they went in the parent's closure, which mostly
    // still holds one level down; any order reaches the same closure.
    bool LooseClosureMisses(int depth, const std::vector<Move>& open) {
        const Position& p = stack_[depth];
        Position loose = p;
        std::array<std::uint8_t, MaxTiles>& went = closureOrder_[depth];
        int wentCount = 0;
        for (const Move& move : open) {
            if (loose.tileAt[move.a] == NoTile || loose.tileAt[move.b] == NoTile) continue;
            const std::uint8_t a = loose.tileAt[move.a], b = loose.tileAt[move.b];
            went[wentCount++] = a;
            went[wentCount++] = b;
            joined_[a] = b;
            joined_[b] = a;
            Clear(loose, move.a);
            Clear(loose, move.b);
        }
        std::array<std::uint8_t, MaxTiles> waiting;
        int count = 0;
        std::array<bool, MaxTiles> listed{};
        const int parentCount = depth > 0 ? closureOrdered_[depth - 1] : 0;
        for (int n = 0; n < parentCount; ++n) {
            const int tile = closureOrder_[depth - 1][n];
            if (!Has(p.gone, tile) && loose.tileAt[p.cellOf[tile]] != NoTile) {
                waiting[count++] = static_cast<std::uint8_t>(tile);
                listed[tile] = true;
            }
        }
        for (int tile = 0; tile < tiles_; ++tile)
            if (!listed[tile] && !Has(p.gone, tile) && loose.tileAt[p.cellOf[tile]] != NoTile)
                waiting[count++] = static_cast<std::uint8_t>(tile);
        const bool misses = Closure(p, p.barred, loose, waiting, count, went.data(), wentCount) > 0;
        if (!misses) closureOrdered_[depth] = wentCount;
        return misses;
    }

    // The looser game's closure on `loose` (p's board, perhaps with some
    // tiles gone already) under the barred pairs `barred`: the `count`
    // tiles of `waiting` are tried in order, pass after pass, until a pass
    // takes none; the number left is returned. Each tile that goes is put
    // in `went`, and joined_ holds the tile it was joined to.
    // A tile's reach is taken again only once a cell of its row or column
    // has been emptied since. And a tile that goes takes its partner with
    // it: the same path joins the two the other way.
    int Closure(const Position& p, const std::array<std::uint8_t, TileKinds>& barred, Position& loose,
                std::array<std::uint8_t, MaxTiles>& waiting, int count, std::uint8_t* went, int& wentCount) {
        std::array<Reach, MaxTiles> reach;
        std::array<std::uint16_t, MaxTiles> takenAt;  // its row's and column's changes then
        std::array<bool, MaxTiles> taken{};
        std::array<std::uint16_t, BoardRows> rowChanges{};
        std::array<std::uint16_t, BoardColumns> columnChanges{};
        auto reachOf = [&](int tile) -> const Reach& {
            const int cell = p.cellOf[tile];
            const auto stamp = static_cast<std::uint16_t>(rowChanges[RowOf(cell)] + columnChanges[ColumnOf(cell)]);
            if (!taken[tile] || takenAt[tile] != stamp) {
                reach[tile] = ReachOf(loose, cell);
                takenAt[tile] = stamp;
                taken[tile] = true;
            }
            return reach[tile];
        };
        auto clear = [&](int cell) {
            Clear(loose, cell);
            ++rowChanges[RowOf(cell)];
            ++columnChanges[ColumnOf(cell)];
        };
        for (bool progress = true; progress && count > 0;) {
            progress = false;
            int kept = 0;
            for (int n = 0; n < count; ++n) {
                const int tile = waiting[n];
                if (loose.tileAt[p.cellOf[tile]] == NoTile) continue;
                const int kind = kindOf_[tile];
                int partnerGoes = -1;
                for (std::uint8_t partner : TilesOf(kind)) {
                    if (partner == tile || Has(p.gone, partner)) continue;
                    if (BarredTiles(barred, tile, partner)) continue;
                    const int a = p.cellOf[tile], b = p.cellOf[partner];
                    if (Shut(loose, a) || Shut(loose, b) ? Neighbours(a, b)
                                                         : Joinable(loose, reachOf(tile), reachOf(partner))) {
                        partnerGoes = partner;
                        break;
                    }
                }
                if (partnerGoes >= 0) {
                    went[wentCount++] = static_cast<std::uint8_t>(tile);
                    joined_[tile] = static_cast<std::uint8_t>(partnerGoes);
                    clear(p.cellOf[tile]);
                    if (loose.tileAt[p.cellOf[partnerGoes]] != NoTile) {
                        went[wentCount++] = static_cast<std::uint8_t>(partnerGoes);
                        joined_[partnerGoes] = static_cast<std::uint8_t>(tile);
                        clear(p.cellOf[partnerGoes]);
                    }
                    progress = true;
                } else {
                    waiting[kept++] = static_cast<std::uint8_t>(tile);
                }
            }
            count = kept;
            for (int n = kept = 0; n < count; ++n)
                if (loose.tileAt[p.cellOf[waiting[n]]] != NoTile) waiting[kept++] = waiting[n];
            count = kept;
        }
        return count;
    }

    static constexpr std::uint8_t Pairings[3] = {0b100001, 0b010010, 0b001100};  // 01|23, 02|13, 03|12

    /* The pairings of a kind of four that joined_ shows the last closure
       made: one when each of its tiles was joined to the one joined to it. */
    std::uint8_t PairingsJoined(int kind) const {
        const auto& tiles = TilesOf(kind);
        for (std::uint8_t tile : tiles)
            if (joined_[joined_[tile]] != tile) return 0;
        const int partnerOfFirst = localIndex_[joined_[tiles[0]]];
        return static_cast<std::uint8_t>(1 << (partnerOfFirst - 1));
    }

    // Probing the pairings, without gravity: a kind of four with all four
    // tiles left is emptied by one of its three pairings (01 with 23, 02
    // with 13, or 03 with 12). When the looser game cannot clear the board
    // with that kind held to one pairing (the other kinds as free as
    // before), no sequence that empties the board from here uses that
    // pairing, so both its pairs are barred, here and below (as any barred
    // pair). True when a kind is then left with no pairing: the position is
    // dead. A closure that clears shows the pairings it made for every
    // kind, and those need no probe of their own.
    bool ProbeMatchings(Position& p) {
        Position loose = p;
        std::array<std::uint8_t, MaxTiles> order;
        std::array<std::uint8_t, MaxTiles> waiting;
        int count = 0;
        for (int tile = 0; tile < tiles_; ++tile)
            if (!Has(p.gone, tile)) waiting[count++] = static_cast<std::uint8_t>(tile);
        int orderCount = 0;
        if (Closure(p, p.barred, loose, waiting, count, order.data(), orderCount) > 0) return true;
        std::array<std::uint8_t, TileKinds> seen{};  // pairings a clearing closure made
        auto note = [&] {
            for (int kind = 0; kind < TileKinds; ++kind)
                if (TilesOf(kind).size() == 4 && p.kindLeft[kind] == 4) seen[kind] |= PairingsJoined(kind);
        };
        note();
        const std::array<std::uint8_t, MaxTiles> joined = joined_;
        // The closure with a kind held goes as the free one did until the
        // kind's first tile went there: that much is taken as it went.
        std::array<std::uint8_t, TileKinds> firstWent;
        firstWent.fill(0);
        for (int n = orderCount - 1; n >= 0; --n) firstWent[kindOf_[order[n]]] = static_cast<std::uint8_t>(n);
        for (int kind = 0; kind < TileKinds; ++kind) {
            if (TilesOf(kind).size() != 4 || p.kindLeft[kind] != 4) continue;
            for (std::uint8_t pairing : Pairings) {
                if ((p.barred[kind] & pairing) != 0 || (seen[kind] & PairingBit(pairing)) != 0) continue;
                std::array<std::uint8_t, TileKinds> held = p.barred;
                held[kind] = static_cast<std::uint8_t>(0b111111 & ~pairing);
                loose = p;
                const int from = firstWent[kind];
                for (int n = 0; n < from; ++n) Clear(loose, p.cellOf[order[n]]);
                std::copy(order.begin() + from, order.begin() + orderCount, waiting.begin());
                joined_ = joined;
                std::array<std::uint8_t, MaxTiles> went;
                int wentCount = 0;
                if (Closure(p, held, loose, waiting, orderCount - from, went.data(), wentCount) == 0) {
                    note();
                    continue;
                }
                p.barred[kind] |= pairing;
                if (Unpairable(p, kind)) return true;
            }
        }
        return false;
    }

    /* The bit PairingsJoined gives a pairing. */
    static std::uint8_t PairingBit(std::uint8_t pairing) {
        return pairing == Pairings[0] ? 1 : pairing == Pairings[1] ? 2 : 4;
    }

    /* The bit of the pair of a kind's tiles `i` < `j` (0 to 3). */
    static int PairBit(int i, int j) { return i == 0 ? j - 1 : i + j; }

    // With gravity only a pair with no tile above either can be barred:
    // such a removal moves no other tile, now or later, so it too could be
    // brought to the front of any sequence that makes it.
    bool Barrable(const Position& p, const Move& m) const {
        if (TilesOf(kindOf_[p.tileAt[m.a]]).size() > 4) return false;
        return !gravity_ || (p.settled && NothingAbove(p, m.a, m.b) && NothingAbove(p, m.b, m.a));
    }

    int BitOf(const Position& p, const Move& m) const {
        const int i = localIndex_[p.tileAt[m.a]], j = localIndex_[p.tileAt[m.b]];
        return 1 << PairBit(std::min(i, j), std::max(i, j));
    }

    bool BarredTiles(const std::array<std::uint8_t, TileKinds>& barred, int a, int b) const {
        const int kind = kindOf_[a];
        if (TilesOf(kind).size() > 4) return false;
        const int i = localIndex_[a], j = localIndex_[b];
        return (barred[kind] >> PairBit(std::min(i, j), std::max(i, j)) & 1) != 0;
    }

    bool Barred(const Position& p, const Move& m) const {
        return TilesOf(kindOf_[p.tileAt[m.a]]).size() <= 4 && (p.barred[kindOf_[p.tileAt[m.a]]] & BitOf(p, m)) != 0;
    }

    /* Bars the pair; true when its kind can then no longer be paired. */
    bool Bar(Position& p, const Move& m) const {
        if (!Barrable(p, m)) return false;
        const int kind = kindOf_[p.tileAt[m.a]];
        int bit = BitOf(p, m);
        if (p.kindLeft[kind] == 4) bit |= 1 << (5 - __builtin_ctz(bit));
        p.barred[kind] |= static_cast<std::uint8_t>(bit);
        return Unpairable(p, kind);
    }

    bool Unpairable(const Position& p, int kind) const {
        const int barred = p.barred[kind];
        if (barred == 0 || TilesOf(kind).size() > 4) return false;
        if (p.kindLeft[kind] == 4) {
            // The three pairings: 01 with 23, 02 with 13, 03 with 12.
            return (barred & 0b100001) != 0 && (barred & 0b010010) != 0 && (barred & 0b001100) != 0;
        }
        if (p.kindLeft[kind] != 2) return false;
        std::array<int, 2> left{};
        int count = 0;
        for (std::uint8_t tile : TilesOf(kind))
            if (!Has(p.gone, tile)) left[count++] = localIndex_[tile];
        return (barred >> PairBit(left[0], left[1]) & 1) != 0;
    }

    bool BarredKindLeft(const Position& p) const {
        for (int kind = 0; kind < TileKinds; ++kind)
            if (Unpairable(p, kind)) return true;
        return false;
    }

    /* No tile above the cell in its column, but perhaps `other`. */
    static bool NothingAbove(const Position& p, int cell, int other) {
        std::uint32_t above = p.columnBits[ColumnOf(cell)] & ((std::uint32_t{1} << RowOf(cell)) - 1);
        if (ColumnOf(other) == ColumnOf(cell)) above &= ~(std::uint32_t{1} << RowOf(other));
        return above == 0;
    }

    // The removal and, for a kind of four, the removal of the other two
    // after it, as the one child of the position, when they take the whole
    // kind and (with gravity) no tile stands above any of them: see the
    // notes at the top.
    bool TakeWholeKind(int depth, const Move& move) {
        const Position& p = stack_[depth];
        const int left = p.kindLeft[kindOf_[p.tileAt[move.a]]];
        if (left != 2 && left != 4) return false;
        if (gravity_ && !(p.settled && NothingAbove(p, move.a, move.b) && NothingAbove(p, move.b, move.a)))
            return false;
        Position& next = stack_[depth + 1];
        next = p;
        Remove(next, move);
        steps_[depth].assign(1, move);
        if (left == 2) return true;
        std::array<std::uint8_t, 2> rest{};
        int count = 0;
        for (std::uint8_t tile : TilesOf(kindOf_[p.tileAt[move.a]]))
            if (!Has(next.gone, tile)) rest[count++] = next.cellOf[tile];
        if (gravity_ && !(NothingAbove(next, rest[0], rest[1]) && NothingAbove(next, rest[1], rest[0]))) return false;
        if (!Joinable(next, rest[0], rest[1])) return false;
        steps_[depth].push_back(Move{rest[0], rest[1], 0});
        Remove(next, steps_[depth].back());
        return true;
    }

    // A tile whose four neighbours all hold tiles (Shut) can only be joined
    // to one of them: every path leaves it through a neighbour. So its
    // reach is not needed, and its pairs are the neighbours of its kind.
    // The others' runs are taken pair by pair, as the middle lines need
    // them: most pairs fail or join on the first way round.
    void FindMoves(const Position& p, std::vector<Move>& moves) const {
        moves.clear();
        for (int kind = 0; kind < TileKinds; ++kind) {
            if (p.kindLeft[kind] == 0) continue;
            std::array<std::uint8_t, MaxTiles> cells;
            std::array<bool, MaxTiles> shut;
            int count = 0;
            for (std::uint8_t tile : TilesOf(kind)) {
                if (Has(p.gone, tile)) continue;
                const int cell = p.cellOf[tile];
                cells[count] = static_cast<std::uint8_t>(cell);
                shut[count] = Shut(p, cell);
                ++count;
            }
            for (int i = 0; i < count; ++i) {
                for (int j = i + 1; j < count; ++j) {
                    const bool joins =
                        shut[i] || shut[j] ? Neighbours(cells[i], cells[j]) : JoinableCells(p, cells[i], cells[j]);
                    if (joins) moves.push_back(Move{cells[i], cells[j], 0});
                }
            }
        }
    }

    // Any order is exact. Two that fail on different deals take turns: a
    // kind's last two first and then the pairs with the fewest tiles above
    // them; or kinds of four first and then the lowest pairs. From the third
    // run on, equals are shuffled.
    void Order(const Position& p, std::vector<Move>& moves) {
        for (Move& move : moves) {
            const int left = p.kindLeft[kindOf_[p.tileAt[move.a]]];
            const int above = __builtin_popcount(p.columnBits[ColumnOf(move.a)] & Span(0, RowOf(move.a) - 1)) +
                              __builtin_popcount(p.columnBits[ColumnOf(move.b)] & Span(0, RowOf(move.b) - 1));
            const int score =
                run_ % 2 == 0 ? (left == 2 ? 100 : 0) - above : (left == 2 ? 0 : 100) + RowOf(move.a) + RowOf(move.b);
            move.score = static_cast<std::int16_t>(score * 16 + (run_ >= 2 ? Noise() % 16 : 0));
        }
        // Insertion, stable: lists are short, and the library's stable sort
        // takes a buffer from the heap each time.
        for (std::size_t n = 1; n < moves.size(); ++n) {
            const Move move = moves[n];
            std::size_t at = n;
            for (; at > 0 && moves[at - 1].score < move.score; --at) moves[at] = moves[at - 1];
            moves[at] = move;
        }
    }

    std::uint32_t Noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return noise_;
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

    TileList TilesOf(int kind) const {
        return {kindList_.data() + kindStart_[kind], kindList_.data() + kindStart_[kind + 1]};
    }

    static constexpr int Depths = MaxTiles / 2 + 2;
    const bool gravity_;
    const SolveBudget budget_;
    const SolveTuning tuning_;
    int tiles_ = 0;
    std::array<std::uint8_t, MaxTiles> kindOf_{};
    std::array<std::uint8_t, MaxTiles> localIndex_{};  // the tile's place among its kind's
    std::array<std::uint64_t, MaxTiles> tileKey_{};
    std::array<std::uint8_t, TileKinds + 1> kindStart_{};  // kind k's tiles: kindList_[kindStart_[k]] on
    std::array<std::uint8_t, MaxTiles> kindList_{};
    std::array<Position, Depths> stack_;
    std::array<std::vector<Move>, Depths> moves_;
    std::array<std::vector<Move>, Depths> steps_;
    // The tiles in the order they went in the depth's looser game, when it
    // ran there and left none; closureOrdered_ counts them (0: none).
    std::array<std::array<std::uint8_t, MaxTiles>, Depths> closureOrder_;
    std::array<int, Depths> closureOrdered_{};
    std::array<std::uint8_t, MaxTiles> joined_{};  // the looser game's: the tile each tile was joined to
    int solvedDepth_ = 0;
    std::int64_t positions_ = 0;
    bool aborted_ = false;      // the run, or the whole search, must stop
    bool budgetSpent_ = false;  // the whole search must stop
    int run_ = 0;
    std::int64_t runEnd_ = 0;  // positions at which the run stops; 0: never
    std::uint32_t noise_ = 2463534242u;
    std::chrono::steady_clock::time_point start_;
    DeadTable dead_;
};

}  // namespace

SolveResult SolveBoard(const Snapshot& cells, bool gravity, SolveBudget budget, SolveTuning tuning) {
    auto solver = std::make_unique<Solver>(cells, gravity, budget, tuning);
    return solver->Run();
}

struct SearchMoves::State {
    explicit State(const Snapshot& cells) : solver(cells, false, SolveBudget{}, SolveTuning{}) {}
    Solver solver;
};

SearchMoves::SearchMoves(const Snapshot& cells) : state_(std::make_unique<State>(cells)) {}

SearchMoves::~SearchMoves() = default;

int SearchMoves::Count() { return state_->solver.CountMoves(); }
