/*
 * Turns a game in progress into checksummed bytes and back. SaveGame writes the fields through
 * Writer and ReadSavedGame takes them in the same order through Reader, so the two must change
 * together. Reading settles length and checksum first, then tests whether play could have reached
 * the boards; only then does it hand out a SavedGame, which RestoreGame copies into the Game.
 */
#include "session/saved_game.h"

#include <array>

namespace {

constexpr std::uint8_t Mark[4] = {'P', 'L', 'S', 'G'};
constexpr std::uint8_t Version = 1;
// Mark, version, difficulty, gravity, number, clock, selection, hint, history length.
constexpr std::size_t HeaderBytes = 4 + 1 + 1 + 1 + 4 + 2 + 3 + 5 + 1;
constexpr std::size_t ChecksumBytes = 4;

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        // 0u minus the low bit is all ones or all zeros, so the polynomial is mixed in only when
        // that bit is set, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer {
public:
    // Keeps the low eight bits only: a value of -1 would be stored as 255.
    void Byte(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void Word(std::uint32_t value, int count) {
        // Lowest byte first: 0x1234 in two bytes becomes 0x34, 0x12.
        for (int i = 0; i < count; ++i) Byte(static_cast<int>((value >> (8 * i)) & 0xFFu));
    }
    void Board(const Snapshot& cells) {
        for (CellCode code : cells) Byte(code);
    }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads forward without knowing where the bytes end, so the caller must have checked the length
// beforehand.
class Reader {
public:
    explicit Reader(const std::uint8_t* bytes) : at_(bytes) {}
    int Byte() { return *at_++; }
    std::uint32_t Word(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return value;
    }
    Cell Place() {
        const int column = Byte();
        return Cell{column, Byte()};
    }
    Snapshot Board() {
        Snapshot cells{};
        for (CellCode& code : cells) code = Byte();
        return cells;
    }

private:
    const std::uint8_t* at_;
};

// Playfield columns and rows count from 1, so column 0 and row 0 of the board lie outside it and
// may hold no tile.
bool InPlayfield(Cell cell, int columns) {
    return cell.column >= 1 && cell.column <= columns && cell.row >= 1 && cell.row <= PlayfieldRows;
}

/* The tiles of a board play can reach in this deal's playfield: none off it,
   every kind the deal has at most four times and an even number of times
   (pairs go together), highlights only where `highlighted` says. */
bool PlayableBoard(const Snapshot& cells, int columns, int kinds, int tiles,
                   const std::array<bool, CellCount>& highlighted) {
    std::array<int, TileKinds> count{};
    int found = 0;
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            const int index = CellIndex(column, row);
            const CellCode code = cells[index];
            if (code == EmptyCell) {
                // This is what refuses a selection or hint that points at an empty cell.
                if (highlighted[index]) return false;
                continue;
            }
            if (code < 0 || code > EmptyCell || !InPlayfield(Cell{column, row}, columns)) return false;
            // Works both ways: a highlighted tile that nothing points at is refused, and so is a
            // selected or hinted tile without its highlight.
            if ((code >= HighlightOffset) != highlighted[index]) return false;
            const CellCode kind = code % HighlightOffset;
            // The kind is tested before it is used as an index into count.
            if (kind >= kinds || ++count[kind] > 4) return false;
            ++found;
        }
    }
    for (int kind = 0; kind < kinds; ++kind)
        if (count[kind] % 2 != 0) return false;
    return found == tiles;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SaveGame(const Game& game, std::uint32_t dealNumber) {
    // The tiles at the start of the deal. After three removals there must be three snapshots and
    // six tiles fewer than this, or nothing is saved.
    const int dealt = PlayfieldColumnsFor(game.difficulty) * PlayfieldRows;
    if (game.gameOver != 0 || game.tilesLeft <= 0 || game.historyCount <= 0 || game.historyCount > HistorySlots)
        return std::nullopt;
    // Only what ReadSavedGame takes back: the history reaches back to the deal.
    if (game.tilesLeft + 2 * game.historyCount != dealt) return std::nullopt;
    Writer out;
    for (std::uint8_t byte : Mark) out.Byte(byte);
    out.Byte(Version);
    out.Byte(game.difficulty == ID_OPTION_EASY ? 0 : 1);
    out.Byte(game.gravityOn != 0 ? 1 : 0);
    out.Word(dealNumber, 4);
    // Two bytes hold at most 65535 seconds; higher bits would be dropped.
    out.Word(static_cast<std::uint32_t>(game.elapsedSeconds), 2);
    out.Byte(game.selectionActive != 0 ? 1 : 0);
    out.Byte(game.selectedColumn);
    out.Byte(game.selectedRow);
    out.Byte(game.hintShown != 0 ? 1 : 0);
    out.Byte(game.hintFirstColumn);
    out.Byte(game.hintFirstRow);
    out.Byte(game.hintSecondColumn);
    out.Byte(game.hintSecondRow);
    out.Byte(game.historyCount);
    out.Board(game.cells);
    for (int i = 0; i < game.historyCount; ++i) out.Board(game.history[i]);
    // Taken before the checksum is appended, so it covers all the bytes ahead of itself.
    const std::uint32_t crc = Crc32(out.Bytes().data(), out.Bytes().size());
    out.Word(crc, 4);
    // Bytes() returns a reference to the member, so without the move the whole vector would be
    // copied.
    return std::move(out.Bytes());
}

std::optional<SavedGame> ReadSavedGame(const std::uint8_t* bytes, std::size_t length) {
    // The least is a header, one board and the checksum; this keeps the fixed offsets read below
    // inside the buffer.
    if (bytes == nullptr || length < HeaderBytes + CellCount + ChecksumBytes) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i)
        if (bytes[i] != Mark[i]) return std::nullopt;
    if (bytes[4] != Version) return std::nullopt;
    // The history's length is the header's last byte. It is read ahead of the other fields because
    // the position of the checksum depends on it.
    const std::size_t historyCount = bytes[HeaderBytes - 1];
    if (historyCount > HistorySlots) return std::nullopt;
    const std::size_t body = HeaderBytes + (1 + historyCount) * CellCount;
    // Three snapshots make 22 + 4 * 200 = 822 bytes and a length of 826. The match is exact, so
    // trailing bytes are refused as well.
    if (length != body + ChecksumBytes) return std::nullopt;
    Reader check(bytes + body);
    if (check.Word(4) != Crc32(bytes, body)) return std::nullopt;

    // Starts after the mark and the version. The length test above covers every read from here on.
    Reader in(bytes + 5);
    SavedGame saved;
    const int difficulty = in.Byte();
    const int gravity = in.Byte();
    if (difficulty > 1 || gravity > 1) return std::nullopt;
    saved.difficulty = difficulty == 0 ? ID_OPTION_EASY : ID_OPTION_NORMAL;
    saved.gravity = gravity == 1;
    saved.dealNumber = in.Word(4);
    saved.elapsedSeconds = static_cast<std::int32_t>(in.Word(2));
    const int selection = in.Byte();
    saved.selected = in.Place();
    const int hint = in.Byte();
    saved.hintFirst = in.Place();
    saved.hintSecond = in.Place();
    in.Byte();  // the history's length, read above
    saved.cells = in.Board();
    for (std::size_t i = 0; i < historyCount; ++i) saved.history.push_back(in.Board());
    if (selection > 1 || hint > 1 || saved.elapsedSeconds > ClockLimit) return std::nullopt;
    saved.selectionActive = selection == 1;
    saved.hintShown = hint == 1;

    // Each removal takes two tiles and leaves one snapshot, so the boards
    // count down from the full deal in steps of two to the one in play.
    const int columns = PlayfieldColumnsFor(saved.difficulty);
    const int kinds = 2 * columns;
    const int dealt = columns * PlayfieldRows;
    const int tiles = dealt - 2 * static_cast<int>(historyCount);
    if (historyCount == 0 || tiles <= 0) return std::nullopt;
    // Snapshots hold plain tiles, so a highlight in any of them is refused.
    const std::array<bool, CellCount> none{};
    // The oldest snapshot must be the full deal, the next two tiles short of it, and so on.
    for (std::size_t i = 0; i < historyCount; ++i)
        if (!PlayableBoard(saved.history[i], columns, kinds, dealt - 2 * static_cast<int>(i), none))
            return std::nullopt;

    std::array<bool, CellCount> highlighted{};
    if (saved.selectionActive) {
        // A selection and a hint exclude each other. The stored place may be any byte up to 255,
        // so InPlayfield has to come before CellIndex.
        if (saved.hintShown || !InPlayfield(saved.selected, columns)) return std::nullopt;
        highlighted[CellIndex(saved.selected.column, saved.selected.row)] = true;
    }
    if (saved.hintShown) {
        if (!InPlayfield(saved.hintFirst, columns) || !InPlayfield(saved.hintSecond, columns) ||
            saved.hintFirst == saved.hintSecond)
            return std::nullopt;
        const CellCode first = saved.cells[CellIndex(saved.hintFirst.column, saved.hintFirst.row)];
        const CellCode second = saved.cells[CellIndex(saved.hintSecond.column, saved.hintSecond.row)];
        // Two empty cells would pass as equal here; PlayableBoard refuses them, since both are
        // marked as highlighted.
        if (first != second) return std::nullopt;
        highlighted[CellIndex(saved.hintFirst.column, saved.hintFirst.row)] = true;
        highlighted[CellIndex(saved.hintSecond.column, saved.hintSecond.row)] = true;
    }
    if (!PlayableBoard(saved.cells, columns, kinds, tiles, highlighted)) return std::nullopt;
    return saved;
}

// Relies on the limits ReadSavedGame enforces: a longer history would run past the Game's slots.
void RestoreGame(const SavedGame& saved, Game& game) {
    game.difficulty = saved.difficulty;
    game.gravityOn = saved.gravity ? 1 : 0;
    game.cells = saved.cells;
    game.historyCount = static_cast<std::int32_t>(saved.history.size());
    for (std::size_t i = 0; i < saved.history.size(); ++i) game.history[i] = saved.history[i];
    // The count of tiles is not stored but follows from the history, two for each snapshot.
    game.tilesLeft = PlayfieldColumnsFor(saved.difficulty) * PlayfieldRows - 2 * game.historyCount;
    game.selectionActive = saved.selectionActive ? 1 : 0;
    game.selectedColumn = saved.selected.column;
    game.selectedRow = saved.selected.row;
    game.hintShown = saved.hintShown ? 1 : 0;
    game.hintFirstColumn = saved.hintFirst.column;
    game.hintFirstRow = saved.hintFirst.row;
    game.hintSecondColumn = saved.hintSecond.column;
    game.hintSecondRow = saved.hintSecond.row;
    game.elapsedSeconds = saved.elapsedSeconds;
    game.gameOver = 0;
    game.clockRunning = 0;
}
