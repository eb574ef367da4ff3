// The browser suite's native helper. It knows the sheets and the frame
// composition, nothing of the page:
//   read SIZE W H < rgba      the tiles and counters a canvas shows, matched
//                             exactly against the sheets, one text line
//   compose SIZE W H TILES CLOCK C0..C199 > rgba
//                             the frame of that board, as RGBA bytes
//   deal SEED DIFFICULTY      the board a seed deals, one text line
// PAILOOM_WEB_PANELS="MINI LARGE" names other panel sheets in the resource
// folder (a language's own labels) for read and compose; PAILOOM_WEB_CURSOR=
// "COLUMN ROW" composes the keyboard cursor's frame around that cell.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "view/frame.h"
#include "view/pixels.h"
#include "view/sheet_layout.h"

namespace {

// The bounds check covers the image only, so the caller's rectangle must lie inside the sheet. A
// place that would reach over the image's edge is a mismatch, never a partial comparison.
bool SameAt(const PixelImage& image, int x, int y, const PixelImage& sheet, Rect from) {
    if (x < 0 || y < 0 || x + from.width > image.width || y + from.height > image.height) return false;
    for (int py = 0; py < from.height; ++py)
        for (int px = 0; px < from.width; ++px)
            if (image.At(x + px, y + py) != sheet.At(from.x + px, from.y + py)) return false;
    return true;
}

// The entries of xs are the left edges of the digit places, highest place first, so digits 0, 4, 2
// build 0, then 4, then 42. One place that matches no digit makes the whole number unreadable
// rather than a shorter one.
std::optional<int> ReadNumber(const PixelImage& image, const PixelImage& panel, const DigitStrip& digits, const int* xs,
                              int count, int y) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        int found = -1;
        for (int d = 0; d < 10 && found < 0; ++d)
            if (SameAt(image, xs[i], y, panel, digits.Digit(d))) found = d;
        if (found < 0) return std::nullopt;
        value = value * 10 + found;
    }
    return value;
}

// Standard input is read to its end, so it must hold one canvas and nothing else. A wrong byte
// count ends the program with status 2, because reading on would shift every pixel after the gap.
PixelImage ReadRgba(int width, int height) {
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    PixelImage image(width, height);
    if (bytes.size() != static_cast<std::size_t>(width) * height * 4) {
        std::fprintf(stderr, "expected %d bytes of RGBA, got %zu\n", width * height * 4, bytes.size());
        std::exit(2);
    }
    // Red goes to the high byte, as in the sheets' pixels, and alpha is dropped so it cannot spoil
    // an exact match: the bytes 12 34 56 FF (hex) become 0x123456.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (bytes[4 * i] << 16) | (bytes[4 * i + 1] << 8) | bytes[4 * i + 2];
    return image;
}

int Read(const SheetSet& sheets, std::int32_t sizeMode, int width, int height) {
    const PixelImage image = ReadRgba(width, height);
    const bool mini = sizeMode == ID_OPTION_MINI;
    const SizeGeometry& g = GeometryFor(sizeMode);
    const PixelImage& tiles = mini ? sheets.miniTiles : sheets.largeTiles;
    const PixelImage& panel = mini ? sheets.miniPanel : sheets.largePanel;
    std::printf("cells");
    for (int column = 0; column < BoardColumns; ++column) {
        for (int row = 0; row < BoardRows; ++row) {
            int code = EmptyCell;
            // Only the playing cells are looked up in the image. The ring around them is printed
            // as empty unseen, which keeps every cell at its place in the output.
            if (column >= 1 && column <= NormalColumns && row >= 1 && row <= PlayfieldRows) {
                const Point at = g.CellOrigin(column, row);
                for (int c = 0; c < EmptyCell && code == EmptyCell; ++c) {
                    const Rect picture = g.Picture(c);
                    // Only one pitch step of the picture is compared, since whatever reaches
                    // beyond it may be covered by a neighbour. The first code that matches ends
                    // the search; a cell matching none stays EmptyCell.
                    if (SameAt(image, at.x, at.y, tiles, {picture.x, picture.y, g.pitchWidth, g.pitchHeight})) code = c;
                }
            }
            std::printf(" %d", code);
        }
    }
    std::optional<int> left, clock;
    if (mini) {
        left = ReadNumber(image, panel, MiniPanel::Digits, MiniPanel::TilesLeftDigitsX, 3, MiniPanel::TilesLeftDigitsY);
        clock = ReadNumber(image, panel, MiniPanel::Digits, MiniPanel::TimeDigitsX, 4, MiniPanel::TimeDigitsY);
    } else {
        left =
            ReadNumber(image, panel, LargePanel::Digits, LargePanel::TilesLeftDigitsX, 3, LargePanel::TilesLeftDigitsY);
        clock = ReadNumber(image, panel, LargePanel::Digits, LargePanel::TimeDigitsX, 4, LargePanel::TimeDigitsY);
    }
    // A counter that could not be read comes out as -1, which keeps it apart from a counter
    // showing 0.
    std::printf(" tiles %d clock %d\n", left.value_or(-1), clock.value_or(-1));
    return 0;
}

// The board is set up field by field with no deal, so the frame shows just what the arguments say.
// The array must hold CellCount strings, which main checks by the argument count.
int Compose(const SheetSet& sheets, std::int32_t sizeMode, int width, int height, int tiles, int clock, char** cells) {
    Game game;
    game.sizeMode = sizeMode;
    game.tilesLeft = tiles;
    game.elapsedSeconds = clock;
    for (int i = 0; i < CellCount; ++i) game.cells[i] = std::atoi(cells[i]);
    ClickTarget cursor;
    if (const char* at = std::getenv("PAILOOM_WEB_CURSOR"); at != nullptr && *at != '\0') {
        Cell cell{};
        // Both numbers must parse; with one missing the cursor stays empty and the frame is
        // composed without it.
        if (std::sscanf(at, "%d %d", &cell.column, &cell.row) == 2) cursor = cell;
    }
    const PixelImage frame = ComposeFrame(game, sheets, width, height, cursor);
    // The reverse of ReadRgba, with alpha set to opaque: 0x123456 goes out as 12 34 56 FF. Nothing
    // else may be printed to standard output here, or the reader's byte count would be off.
    std::vector<unsigned char> out(frame.pixels.size() * 4);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        out[4 * i] = static_cast<unsigned char>(frame.pixels[i] >> 16);
        out[4 * i + 1] = static_cast<unsigned char>(frame.pixels[i] >> 8);
        out[4 * i + 2] = static_cast<unsigned char>(frame.pixels[i]);
        out[4 * i + 3] = 0xFF;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The difficulty is set first because NewDealWithSeed is given the seed alone.
int Deal(std::uint32_t seed, std::int32_t difficulty) {
    Game game;
    game.difficulty = difficulty;
    game.NewDealWithSeed(seed);
    std::printf("cells");
    for (CellCode code : game.cells) std::printf(" %d", code);
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* resDir = std::getenv("PAILOOM_RES_DIR");
    SheetSet sheets;
    if (argc < 2) {
        std::fprintf(stderr, "usage: web_frame_oracle read|compose|deal ...\n");
        return 2;
    }
    const std::string op = argv[1];
    // A deal needs no pictures, so it is answered before the sheets load and works without a
    // resource folder.
    if (op == "deal" && argc == 4)
        return Deal(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
    const std::string dir = std::string(resDir ? resDir : PAILOOM_RES_DIR) + "/";
    if (!LoadSheets(dir, sheets)) {
        std::fprintf(stderr, "the sheets did not load\n");
        return 2;
    }
    // This comes after LoadSheets, so that the named panels replace the ones just loaded.
    if (const char* panels = std::getenv("PAILOOM_WEB_PANELS"); panels != nullptr && *panels != '\0') {
        const std::string names = panels;
        const std::size_t space = names.find(' ');
        // The split is at the first space, so the Mini name cannot contain one. If the Mini panel
        // fails, the Large one is not tried.
        if (space == std::string::npos || !LoadBmp(dir + names.substr(0, space), sheets.miniPanel) ||
            !LoadBmp(dir + names.substr(space + 1), sheets.largePanel)) {
            std::fprintf(stderr, "the panels %s did not load\n", panels);
            return 2;
        }
    }
    if (op == "read" && argc == 5) return Read(sheets, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    // Seven arguments stand before the cells: the program, the command and five numbers. With 200
    // cells argc must be 207, and argv[7] is the first code.
    if (op == "compose" && argc == 7 + CellCount)
        return Compose(sheets, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::atoi(argv[6]), argv + 7);
    std::fprintf(stderr, "bad arguments for %s\n", op.c_str());
    return 2;
}
