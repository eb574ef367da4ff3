// The references checked on their own, so that a test that agrees with them
// agrees with the rules and not with a shared slip: worked cases, the plain
// definition of a path, and the board sets pinned down byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/art_rules.h"
#include "tests/support/board_sets.h"
#include "tests/support/paths.h"
#include "tests/support/picture.h"
#include "tests/support/riff.h"
#include "tests/support/score_bytes.h"
#include "tests/support/solver.h"

namespace support {
namespace {

// The non-fatal check is the one that can stand in a function returning a value. A picture that
// does not parse is reported here, and the calling test goes on with an empty board instead of
// reading an empty optional.
Board Parsed(const char* picture) {
    const std::optional<Board> board = ParsePicture(picture);
    EXPECT_TRUE(board) << picture;
    return board.value_or(EmptyBoard());
}

std::string Name(Place p) { return "(" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")"; }

TEST(Picture, ReadsKindsHighlightsAndGaps) {
    // The '*' takes no column of its own, so the z lands in column 3 and not 4. Kind 35
    // highlighted is stored as 35 + 36 = 71, the highest tile code. Row 2 is written short and the
    // rows after 3 not at all, and both count as empty.
    const Board board = Parsed("0.*z/./....9");
    EXPECT_EQ(board[Index(1, 1)], 0);
    EXPECT_EQ(board[Index(2, 1)], Empty);
    EXPECT_EQ(board[Index(3, 1)], 35 + Highlight);
    EXPECT_EQ(board[Index(5, 3)], 9);
    EXPECT_EQ(CountTiles(board), 3);
    // Writing is stricter than reading: all eight rows come back, each padded to the five columns
    // asked for.
    EXPECT_EQ(Picture(board, 5), "0.*z../...../....9/...../...../...../...../.....");
}

TEST(Picture, RefusesWhatItCannotRead) {
    // The second picture has nine rows and the third a row of 19 cells, each one past the limit.
    // The picture accepted below them sits exactly on both limits, 18 cells and eight rows.
    for (const char* bad : {"A", "1/2/3/4/5/6/7/8/9", "0123456789abcdefghi", "*", "1*", "**1", "*.", "1 2"}) {
        EXPECT_FALSE(ParsePicture(bad)) << bad;
    }
    EXPECT_TRUE(ParsePicture("0123456789abcdefgh/1/2/3/4/5/6/7"));
}

TEST(Picture, EveryCodeRoundTripsAndOddCodesShowAsQuestionMarks) {
    Board board = EmptyBoard();
    // The 72 codes fill rows 1 to 4, 18 to a row: code 71 goes to column 1 + 71 % 18 = 18, row 1 +
    // 71 / 18 = 4. Codes from 36 up are the highlighted tiles, so rows 3 and 4 also test the '*'.
    for (Code code = 0; code < Empty; ++code) board[Index(1 + code % 18, 1 + code / 18)] = code;
    EXPECT_EQ(ParsePicture(Picture(board)), board);
    // Both cells are the last two of row 8, so their question marks are the last two characters of
    // the picture. The codes lie one outside the range on either side, -1 and 73.
    board[Index(18, 8)] = -1;
    board[Index(17, 8)] = 73;
    EXPECT_EQ(Picture(board).substr(Picture(board).size() - 2), "??");
    EXPECT_FALSE(ParsePicture(Picture(board)));
}

struct PathCase {
    const char* name;
    const char* board;  // walls are tiles of kind 'z'
    Place a, b;
    // Named after the direction of the path's middle segment. CanConnect is expected to be true
    // when either is.
    bool viaRow, viaColumn;
};

// A leg may have no length, so a path with one corner counts both ways. In "one turn, corner above
// right" the route is (2,2), (3,2), (3,3): row 2 can be the middle segment with an empty first
// leg, or column 3 can with an empty last one. Ends that share a row never count as a column path,
// nor ends that share a column as a row path.
const PathCase pathCases[] = {
    {"a cell and itself", "1", {1, 1}, {1, 1}, false, false},
    {"side by side in a row", "zzzzz/zz11z/zzzzz", {3, 2}, {4, 2}, true, false},
    {"one above the other", "zzz/z1z/z1z/zzz", {2, 2}, {2, 3}, false, true},
    {"row 1 through the border above", "1zzzzzzzz1/zzzzzzzzzz", {1, 1}, {10, 1}, true, false},
    {"row 8 through the border below", "//////zzzz/1zzzzzzzzzzzzzzzz1", {1, 8}, {18, 8}, true, false},
    {"column 1 through the border left", "1z/zz/zz/zz/zz/zz/zz/1z", {1, 1}, {1, 8}, false, true},
    {"three turns needed", "zzzzz/z1..z/zzz.z/z...z/z1zzz/zzzzz", {2, 2}, {2, 5}, false, false},
    {"a highlighted tile blocks", "zzzzz/z1*11z/zzzzz", {2, 2}, {4, 2}, false, false},
    {"two turns around a wall, middle along a row", "zzzzz/z1z1z/z...z/zzzzz", {2, 2}, {4, 2}, true, false},
    {"one turn, corner above right", "zz.z/z1.z/zz1z/zzzz", {2, 2}, {3, 3}, true, true},
    {"ends (L, B) and (R, T), upper-left corner", "zzzz/z.1z/z1zz/zzzz", {3, 2}, {2, 3}, true, true},
    {"ends (L, B) and (R, T), lower-right corner", "zzzz/zz1z/z1.z/zzzz", {3, 2}, {2, 3}, true, true},
    {"ends may be empty", "zzz/z.z/z.z/zzz", {2, 2}, {2, 3}, false, true},
    {"on an empty board, two rows apart", "", {5, 2}, {5, 7}, false, true},
    {"on an empty board, two columns apart", "", {2, 5}, {7, 5}, true, false},
};

TEST(Paths, WorkedCases) {
    for (const PathCase& c : pathCases) {
        SCOPED_TRACE(c.name);
        const Board board = Parsed(c.board);
        // Each case runs from both ends, because the answer must not depend on which tile is named
        // first.
        for (bool swapped : {false, true}) {
            const Place a = swapped ? c.b : c.a, b = swapped ? c.a : c.b;
            EXPECT_EQ(ConnectsViaRow(board, a, b), c.viaRow) << Name(a) << " to " << Name(b);
            EXPECT_EQ(ConnectsViaColumn(board, a, b), c.viaColumn) << Name(a) << " to " << Name(b);
            EXPECT_EQ(CanConnect(board, a, b), c.viaRow || c.viaColumn);
        }
    }
}

// The definition itself: corners p and q with a-p, p-q and q-b straight and
// every cell on the way but a and b empty. A row path has p in a's column and
// q in b's, both in one row; a column path the other way round.
bool Clear(const Board& s, Place from, Place to, Place a, Place b) {
    // The step is -1, 0 or 1 in each direction. The two places must share a row or a column;
    // otherwise the walk could pass the target and never meet it. When they are the same place the
    // step is zero and the loop ends after one look.
    const int dc = (to.column > from.column) - (to.column < from.column);
    const int dr = (to.row > from.row) - (to.row < from.row);
    for (Place p = from;; p = {p.column + dc, p.row + dr}) {
        // The ends are skipped wherever a leg meets them, since they normally hold the very tiles
        // to be joined.
        if (p != a && p != b && s[Index(p.column, p.row)] != Empty) return false;
        if (p == to) return true;
    }
}

bool DefinedViaRow(const Board& s, Place a, Place b) {
    // With both ends in one column, p and q would coincide and no middle segment would run along a
    // row. A straight vertical line is left to the column path, as the table of worked cases
    // expects.
    if (a.column == b.column) return false;
    // Rows 0 and 9 are the border, which lets a path run around the outside of the playfield.
    for (int row = 0; row < GridRows; ++row) {
        const Place p{a.column, row}, q{b.column, row};
        if (Clear(s, a, p, a, b) && Clear(s, p, q, a, b) && Clear(s, q, b, a, b)) return true;
    }
    return false;
}

bool DefinedViaColumn(const Board& s, Place a, Place b) {
    if (a.row == b.row) return false;
    for (int column = 0; column < GridColumns; ++column) {
        const Place p{column, a.row}, q{column, b.row};
        if (Clear(s, a, p, a, b) && Clear(s, p, q, a, b) && Clear(s, q, b, a, b)) return true;
    }
    return false;
}

TEST(Paths, AgreeWithThePlainDefinitionOnRandomBoards) {
    const std::uint32_t seed = 4242;
    std::mt19937 random(seed);
    for (int n = 0; n < 400; ++n) {
        Board board = EmptyBoard();
        // The fill is a percentage that runs from 0 to 100 and starts over, so 400 boards meet
        // every density at least three times, the empty and the completely full playfield
        // included.
        const unsigned fill = n % 101;
        for (int c = 1; c <= NormalFieldColumns; ++c)
            for (int r = 1; r <= FieldRows; ++r)
                if (random() % 100 < fill) board[Index(c, r)] = static_cast<Code>(random() % Empty);
        // The trace carries the seed, the board number and the picture, enough to rebuild a
        // failing board as a worked case.
        SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(n) + " " + Picture(board));
        for (int k = 0; k < 50; ++k) {
            // Ends are drawn from the whole grid, so they may be border cells or empty ones. The
            // braces matter: they fix the column to be drawn before the row, which keeps the
            // sequence the same with every compiler.
            const Place a{int(random() % GridColumns), int(random() % GridRows)};
            const Place b{int(random() % GridColumns), int(random() % GridRows)};
            const bool same = a == b;
            ASSERT_EQ(ConnectsViaRow(board, a, b), !same && DefinedViaRow(board, a, b)) << Name(a) << Name(b);
            ASSERT_EQ(ConnectsViaColumn(board, a, b), !same && DefinedViaColumn(board, a, b)) << Name(a) << Name(b);
        }
    }
}

TEST(PairScan, FirstTileInColumnOrderThenItsFirstPartner) {
    // The places are compared only when a pair is expected; for the others they are mere fillers.
    struct Case {
        const char* board;
        bool found;
        Place first, second;
    };
    // clang-format off
    const Case cases[] = {
        {"", false, {}, {}},
        {"1", false, {}, {}},
        {"1ab/cde/fg1", false, {}, {}},          // three turns apart
        {"2z2/z1z/zzz/...1", true, {1, 1}, {3, 1}},  // over the wall through row 0; the 1s are boxed apart
        {"z1/1", true, {1, 2}, {2, 1}},              // a later column's tile above is still a partner
        {"5..5/5", true, {1, 1}, {1, 2}},         // the first tile's first partner in scan order
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const std::optional<Pair> pair = HintPair(Parsed(c.board));
        ASSERT_EQ(pair.has_value(), c.found);
        if (!pair) continue;
        // Compared as text so that a failure prints the coordinates.
        EXPECT_EQ(Name(pair->first) + Name(pair->second), Name(c.first) + Name(c.second));
    }
}

TEST(PairScan, HighlightsCountAsTheirKindForMovesOnly) {
    // The codes are 39 and 3. The move scan reduces both to kind 3 and finds a pair, while the
    // hint compares the codes as they stand and finds none.
    const Board board = Parsed("*3/3");
    EXPECT_TRUE(HasAnyMove(board));
    EXPECT_FALSE(HintPair(board));
    ASSERT_EQ(JoinablePairs(board).size(), 1u);
    EXPECT_FALSE(HasAnyMove(Parsed("*0")));  // 36 + 36 is the empty code, never a partner
    // The two -1 cells are equal and side by side, so nothing but the refusal of the code itself
    // keeps them from pairing. The lone 1 has no partner.
    Board odd = Parsed("1");
    odd[Index(2, 1)] = -1;
    odd[Index(3, 1)] = -1;
    EXPECT_FALSE(HasAnyMove(odd)) << "codes no board holds are never paired";
    EXPECT_FALSE(HintPair(odd));
}

TEST(PairScan, EveryJoinablePairOnceInScanOrder) {
    // Three tiles of one kind give three pairs. Column-major order puts (1, 2) before (2, 1), and
    // each pair names its earlier tile first, so none appears a second time reversed.
    const std::vector<Pair> pairs = JoinablePairs(Parsed("11/1"));
    std::string text;
    for (const Pair& p : pairs) text += Name(p.first) + Name(p.second) + " ";
    EXPECT_EQ(text, "(1, 1)(1, 2) (1, 1)(2, 1) (1, 2)(2, 1) ");
}

TEST(Fall, ClosesEveryGapKeepingTheOrder) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In "1/2/./3/./4" the four tiles of column 1 end in rows 5 to 8 in the same order, although
    // the gaps between them differ. The wide rows check that columns fall independently of each
    // other, up to column 18.
    const Case cases[] = {
        {"1/./2", "//////1/2"},
        {"1/2/./3/./4", "////1/2/3/4"},
        {"12345678", "///////12345678"},
        {"....../....../....../....../....../....../....../.......5", "///////.......5"},
        {"1/2/3/4/5/6/7/8", "1/2/3/4/5/6/7/8"},
        {".........a/........./........./.........b", "//////.........a/.........b"},
    };
    for (const Case& c : cases) {
        Board board = Parsed(c.before);
        Fall(board);
        EXPECT_EQ(Picture(board), Picture(Parsed(c.after))) << c.before;
    }
}

TEST(Fall, RemovalTakesHighlightsOffAndMayFall) {
    // Column 1 holds 2, a highlighted 1 (code 37), 3 and 1. Without gravity the gaps stay at rows
    // 2 and 4; with it the 2 and the 3 drop to rows 7 and 8.
    const Board board = Parsed("2/*1/3/1");
    const Pair pair{{1, 2}, {1, 4}};
    EXPECT_EQ(Picture(AfterRemoval(board, pair, false), 1), "2/./3/././././.");
    EXPECT_EQ(Picture(AfterRemoval(board, pair, true), 1), "././././././2/3");
}

// The moves replayed through the pair scan: the board they leave, or nothing
// when one of them is not a joinable pair of the board before it.
std::optional<Board> Replayed(Board board, const std::vector<Pair>& moves, bool gravity) {
    // Gravity must be the same as in the search that gave the moves, since each pair is stated in
    // the coordinates of the board left by the ones before it. The pair's ends must also come in
    // scan order: a pair given the other way round counts as not listed. No moves at all return
    // the board unchanged.
    for (const Pair& move : moves) {
        bool listed = false;
        for (const Pair& p : JoinablePairs(board))
            listed = listed || (p.first == move.first && p.second == move.second);
        if (!listed) return std::nullopt;
        board = AfterRemoval(board, move, gravity);
    }
    return board;
}

struct SearchCase {
    const char* name;
    const char* board;  // walls are tiles of kind 'z'
    bool solvable;
    // One number serves both gravity settings and whichever route the search takes, so a case fits
    // here only if all its dead ends lie equally deep. In "1.1.1" any of the three possible
    // removals leaves a single tile, hence 1. Zero means the board is stuck as given.
    int deadEndMoves;  // -1: no dead end can be reached
};

const SearchCase searchCases[] = {
    {"an empty board needs no move and has no dead end", "", true, -1},
    {"a pair side by side goes, and nothing is left", "11", true, -1},
    {"crossed pairs behind each other never go", "1z/z1", false, 0},
    {"a free pair goes, then the crossed ones stay", "1z.22/z1", false, 1},
    {"a third tile of a kind is left over", "1.1.1", false, 1},
};

TEST(Solver, WorkedCases) {
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.name);
        const Board board = Parsed(c.board);
        for (bool gravity : {false, true}) {
            // A bound of 1000 is far more than these boards need: "1.1.1" has four positions, the
            // start and one for each removal. So "not found" here means that everything was tried,
            // not that the search ran out.
            const SearchResult solved = Solve(board, gravity, 1000);
            EXPECT_EQ(solved.found, c.solvable);
            if (solved.found) {
                const std::optional<Board> left = Replayed(board, solved.moves, gravity);
                ASSERT_TRUE(left);
                EXPECT_EQ(CountTiles(*left), 0);
            }
            const SearchResult stuck = FindDeadEnd(board, gravity, 1000);
            EXPECT_EQ(stuck.found, c.deadEndMoves >= 0);
            if (stuck.found) {
                EXPECT_EQ(static_cast<int>(stuck.moves.size()), c.deadEndMoves);
            }
        }
    }
}

TEST(Solver, EveryAnswerReplaysToItsGoalOnTheHalfBoards) {
    int solved = 0, stuck = 0;
    const std::vector<Board>& boards = BoardSet("half");
    for (std::size_t n = 0; n < 12; ++n) {
        for (bool gravity : {false, true}) {
            SCOPED_TRACE("half board " + std::to_string(n) + (gravity ? " with gravity " : " ") + Picture(boards[n]));
            const SearchResult clear = Solve(boards[n], gravity, 20000);
            // Finding nothing within the bound is no failure, as the board may simply be too hard;
            // only the answers given are checked.
            if (clear.found) {
                ++solved;
                const std::optional<Board> left = Replayed(boards[n], clear.moves, gravity);
                ASSERT_TRUE(left) << "a move of the solution is no joinable pair";
                EXPECT_EQ(CountTiles(*left), 0);
            }
            const SearchResult dead = FindDeadEnd(boards[n], gravity, 20000);
            if (dead.found) {
                ++stuck;
                const std::optional<Board> left = Replayed(boards[n], dead.moves, gravity);
                ASSERT_TRUE(left) << "a move to the dead end is no joinable pair";
                EXPECT_GT(CountTiles(*left), 0);
                EXPECT_FALSE(HasAnyMove(*left));
            }
        }
    }
    // Without these two counts the test would pass even if the solver never found anything.
    EXPECT_GT(solved, 0);
    EXPECT_GT(stuck, 0);
}

TEST(Solver, StopsAtItsBound) {
    const Board& full = BoardSet("full")[0];
    for (long bound : {1L, 10L, 200L}) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        // The position that exceeds the bound is counted before the search stops, hence the one
        // extra. FindDeadEnd with bound 10 spends at most 5 on random play, and the search after
        // it gets the other 5 and may count a sixth: 11 in all.
        EXPECT_LE(Solve(full, false, bound).nodes, bound + 1);
        EXPECT_LE(FindDeadEnd(full, false, bound).nodes, bound + 1);
    }
}

TEST(ScoreBytes, DefaultFileIsTheLayoutsDefaults) {
    const Bytes& file = DefaultScoreFile();
    ASSERT_EQ(file.size(), ScoreFileBytes);
    // Compares the file spelled out byte by byte with one built from its fields, so a slip in
    // either shows.
    EXPECT_EQ(DefaultTableWith(NormalId, SoundOnId, MiniId), file);
    for (int row = 0; row < 6; ++row) {
        // A row is 4 bytes of time and 10 of name, 14 in all, after the 2-byte magic. Six rows end
        // at 2 + 6 * 14 = 86, where the three options begin. The expected name is given its
        // length, because a plain literal would end at the first NUL.
        EXPECT_EQ(Le32(file, 2 + 14 * row), 9999u);
        EXPECT_EQ(std::string(file.begin() + 6 + 14 * row, file.begin() + 16 + 14 * row),
                  std::string("nobody\0\0\0\0", 10));
    }
    EXPECT_EQ(Le32(file, 86), NormalId);
    EXPECT_EQ(Le32(file, 90), SoundOnId);
    EXPECT_EQ(Le32(file, 94), MiniId);
}

TEST(ScoreBytes, RowsAreCutAndPaddedToTenBytes) {
    // The first name is 12 characters long and fills its field with no NUL left at the end; the
    // second is empty and leaves ten zero bytes. With only two rows the options start at 2 + 28 =
    // 30.
    const Bytes file = ScoreFile({{0x01020304, "abcdefghijkl"}, {7, ""}}, 1, 2, 3, 0x4241);
    ASSERT_EQ(file.size(), 2u + 28 + 12);
    EXPECT_EQ(file[0], 0x41);
    EXPECT_EQ(file[1], 0x42);
    EXPECT_EQ(file[2], 0x04);
    EXPECT_EQ(file[5], 0x01);
    EXPECT_EQ(std::string(file.begin() + 6, file.begin() + 16), "abcdefghij");
    EXPECT_EQ(Bytes(file.begin() + 20, file.begin() + 30), Bytes(10, 0));
    EXPECT_EQ(Le32(file, 30), 1u);
    EXPECT_EQ(Le32(file, 38), 3u);
}

TEST(ArtRules, MaskRowsOfBothSizes) {
    // The mask is pitch plus edge wide, here 17 + 3 = 20 pixels. Row 0 is white from column 17 and
    // row 2 from column 19. Row 24 is the last: white up to column 2, and again at the corner
    // pixel (19, 24).
    struct Case {
        int edge, pitchWidth, pitchHeight, y;
        const char* row;  // '#' black, '.' white
    };
    // clang-format off
    const Case cases[] = {
        {3, 17, 22, 0, "#################..."},
        {3, 17, 22, 2, "###################."},
        {3, 17, 22, 10, "####################"},
        {3, 17, 22, 22, ".###################"},
        {3, 17, 22, 24, "...################."},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string row;
        for (int x = 0; x < static_cast<int>(std::string(c.row).size()); ++x)
            row += MaskWhite(c.edge, c.pitchWidth, c.pitchHeight, x, c.y) ? '.' : '#';
        EXPECT_EQ(row, c.row) << "row " << c.y;
    }
    // In the larger size the corner is at (34 + 6 - 1, 44 + 6 - 1) = (39, 49), and its diagonal
    // neighbour is black.
    EXPECT_FALSE(MaskWhite(6, 34, 44, 38, 48));
    EXPECT_TRUE(MaskWhite(6, 34, 44, 39, 49));
}

TEST(ArtRules, ShiftJisLeadBytesAreTheTwoRanges) {
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256 and the
    // loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        ASSERT_EQ(IsShiftJisLeadByte(static_cast<unsigned char>(byte)), lead) << byte;
    }
    EXPECT_TRUE(IsShiftJisLeadByte(0x82));   // hiragana
    EXPECT_FALSE(IsShiftJisLeadByte(0xB1));  // half-width katakana is one byte
    EXPECT_FALSE(IsShiftJisLeadByte(0x80));
    EXPECT_FALSE(IsShiftJisLeadByte(0xFD));
}

TEST(Riff, WalksPaddedChunksAndStopsAtOneRunningPastTheEnd) {
    // The header's size field is left at 0, yet three chunks are expected, so the walk has to go
    // by the bytes present and not by that field.
    Bytes file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // The stated size and the bytes really written are separate, which allows both a pad byte and
    // a chunk cut short.
    auto chunk = [&](const char* tag, std::uint32_t size, std::size_t present) {
        file.insert(file.end(), tag, tag + 4);
        PutLe32(file, size);
        for (std::size_t i = 0; i < present; ++i) file.push_back(static_cast<unsigned char>(i + 1));
    };
    chunk("fmt ", 3, 4);  // odd size, one pad byte
    chunk("data", 2, 2);
    chunk("tail", 10, 4);
    const RiffFile riff = WalkRiff(file);
    EXPECT_TRUE(riff.riff);
    EXPECT_EQ(riff.form, "WAVE");
    ASSERT_EQ(riff.chunks.size(), 3u);
    EXPECT_EQ(riff.chunks[0].tag, "fmt ");
    // 12 bytes of header, 8 of tag and size, 3 of data with 1 of padding, then the second chunk's
    // own 8: its data starts at 32. A walk that missed the pad byte would arrive at 31.
    EXPECT_EQ(riff.chunks[1].offset, 12u + 8 + 4 + 8);
    EXPECT_TRUE(riff.chunks[1].whole);
    EXPECT_FALSE(riff.chunks[2].whole);
    EXPECT_EQ(ChunkData(file, "data"), (Bytes{1, 2}));
    EXPECT_EQ(ChunkData(file, "tail"), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(ChunkData(file, "LIST").empty());
    // Eleven bytes still begin with "RIFF" but are one short of a whole header, and that is
    // refused.
    EXPECT_FALSE(WalkRiff(Bytes(file.begin(), file.begin() + 11)).riff);
}

// Every board of every set is pinned; a change of the generator or of the
// standard generator's sequence shows here, not as a quiet change of figures.
TEST(BoardSets, AreTheBoardsTheyClaimAndStayTheSame) {
    struct Case {
        const char* name;
        std::size_t boards;
        std::uint64_t checksum;
        // False only means that the board is not checked for moves.
        bool stuck;
    };
    const Case cases[] = {
        {"half", 2000, 0x4c685cae95ce6b3full, false},
        {"full", 500, 0x16d086c1a7c805c5ull, false},
        {"stuck-full", 20, 0x5b136424fe29b339ull, true},
        {"stuck-end", 50, 0x1571535e00aacc19ull, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Board>& boards = BoardSet(c.name);
        ASSERT_EQ(boards.size(), c.boards);
        // A changed checksum does not stop the test, so the checks below still tell whether the
        // new boards keep the rules of their set.
        EXPECT_EQ(SetChecksum(boards), c.checksum);
        for (const Board& board : boards) {
            std::array<int, Kinds> count{};
            for (int i = 0; i < GridCells; ++i) {
                if (board[i] == Empty) continue;
                ASSERT_TRUE(board[i] >= 0 && board[i] < Kinds) << Picture(board);
                // Undoes Index: cell 37 is column 3, row 7, and 3 * 10 + 7 = 37.
                const int column = i / GridRows, row = i % GridRows;
                ASSERT_TRUE(column >= 1 && column <= 18 && row >= 1 && row <= 8) << Picture(board);
                ++count[board[i]];
            }
            const std::string name = c.name;
            for (int n : count) {
                // 72 tiles over 36 kinds make two of each, a full board of 144 makes four. Play
                // removes tiles in pairs, so a stuck end keeps an even number of each kind, which
                // may be zero.
                const bool expected = name == "half" ? n == 2 : name == "stuck-end" ? n % 2 == 0 : n == 4;
                ASSERT_TRUE(expected) << n << " of a kind on " << Picture(board);
            }
            if (c.stuck) {
                ASSERT_FALSE(HasAnyMove(board)) << Picture(board);
                // An empty board has no move either, so the tile count is what proves the board is
                // really stuck.
                ASSERT_GT(CountTiles(board), 0);
            }
        }
    }
    EXPECT_TRUE(BoardSet("no such set").empty());
}

}  // namespace
}  // namespace support
