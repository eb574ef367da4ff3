// A whole Easy board cleared with keys alone: the arrows walk the cursor to
// each tile of the bot's pairs, Enter and Space press them, and every frame
// on the screen is the one composed with the cursor's frame where the keys
// left it. A press of the mouse hides the cursor again.
#include <string>

#include "tests/e2e/harness/pailoom_test.h"
#include "view/frame.h"

namespace e2e {
namespace {

// Easy deal 1 can be cleared without gravity (the bot finds how).
constexpr std::uint32_t EasySeed = 1;

class KeyboardTest : public PailoomTest {
protected:
    Cell cursor_{1, 1};

    /* The arrows from the cursor's cell to `to`, one key a cell. */
    void WalkTo(support::Place to) {
        while (cursor_.column != to.column) {
            const bool right = to.column > cursor_.column;
            ASSERT_TRUE(x_.Key(right ? "Right" : "Left"));
            cursor_.column += right ? 1 : -1;
        }
        while (cursor_.row != to.row) {
            const bool down = to.row > cursor_.row;
            ASSERT_TRUE(x_.Key(down ? "Down" : "Up"));
            cursor_.row += down ? 1 : -1;
        }
    }

    /* The screen showing `board` whole and, when `withCursor`, the cursor's
       frame at cursor_; compared with the frame composed natively. */
    void ExpectFrame(const Board& board, bool withCursor, const std::string& name, Screen* seen = nullptr) {
        const int tiles = CountTiles(board);
        // The cursor's cell reads as no tile: its face is framed over.
        Board read = board;
        if (withCursor) read[CellIndex(cursor_.column, cursor_.row)] = EmptyCell;
        bool met = false;
        const Screen screen = driver_->WaitForScreen(
            [&](const Screen& s) {
                if (!s.covered.empty() || !s.ShowsBoard(read) || s.tilesLeft != tiles) return false;
                Game game = driver_->GameOnScreen(s);
                game.cells = board;
                const ClickTarget cursor = withCursor ? ClickTarget(cursor_) : std::nullopt;
                return Compare(ComposeFrame(game, sheets_, s.client.width, s.client.height, cursor), s.client).count ==
                       0;
            },
            Patience, &met);
        if (seen) *seen = screen;
        if (met) return;
        Game game = driver_->GameOnScreen(screen);
        game.cells = board;
        const PixelImage expected = ComposeFrame(game, sheets_, screen.client.width, screen.client.height,
                                                 withCursor ? ClickTarget(cursor_) : std::nullopt);
        SavePng(expected, Artifact(name + "-expected.png"));
        SavePng(screen.client, Artifact(name + "-actual.png"));
        FAIL() << name << ": the screen is not the composed frame: " << Compare(expected, screen.client).Describe()
               << "\n"
               << BoardText(screen.board.cells, EasyColumns) << "; images in " << artifactDir_;
    }
};

TEST_F(KeyboardTest, AnEasyBoardIsClearedWithKeysAlone) {
    wine_.DealFrom(EasySeed);
    ASSERT_NO_FATAL_FAILURE(StartPailoom(ScoreFileImage::Quiet(ID_OPTION_EASY).Bytes()));
    Board board = first_.board.cells;
    ASSERT_EQ(CountTiles(board), 72);
    // No cursor before the first key: the frame is the mouse player's.
    ASSERT_TRUE(FrameIsComposed(first_, "before-keys"));

    const SearchResult solution = Solve(board, false, 30000);
    ASSERT_TRUE(solution.found) << "Easy deal " << EasySeed << " has no way to clear";

    // The first arrow shows the cursor, held at the top-left corner.
    ASSERT_TRUE(x_.Key("Left"));
    ASSERT_NO_FATAL_FAILURE(ExpectFrame(board, true, "first-arrow"));

    int step = 0;
    for (const Move& move : solution.moves) {
        ++step;
        ASSERT_NO_FATAL_FAILURE(WalkTo(move.first));
        ASSERT_TRUE(x_.Key(step % 2 ? "Return" : "space"));
        if (step == 1) {
            // Escape drops the selection; Enter takes it again.
            Board selected = board;
            selected[CellIndex(move.first.column, move.first.row)] += HighlightOffset;
            ASSERT_NO_FATAL_FAILURE(ExpectFrame(selected, true, "selected"));
            // The menus keep their keys: Alt+F opens File, Down moves in it,
            // Escape closes it and a second one leaves the menu bar; the board
            // is as it was, the cursor where it stood.
            ASSERT_TRUE(driver_->MenuKeys("f", {"Down", "Escape", "Escape"}));
            ASSERT_NO_FATAL_FAILURE(ExpectFrame(selected, true, "after-the-menu"));
            ASSERT_TRUE(x_.Key("Escape"));
            ASSERT_NO_FATAL_FAILURE(ExpectFrame(board, true, "dropped"));
            ASSERT_TRUE(x_.Key("Return"));
        }
        ASSERT_NO_FATAL_FAILURE(WalkTo(move.second));
        ASSERT_TRUE(x_.Key(step % 2 ? "space" : "Return"));
        board = AfterRemoval(board, move, false);
        if (CountTiles(board) == 0) break;  // the clear's boxes may cover the last frame
        ASSERT_NO_FATAL_FAILURE(ExpectFrame(board, true, "move-" + std::to_string(step)));
        if (step == 1) {
            // A press of the mouse (on the cell just emptied) hides the cursor
            // and changes nothing else; the next arrow shows it again.
            driver_->ClickCell(cursor_.column, cursor_.row);
            ASSERT_NO_FATAL_FAILURE(ExpectFrame(board, false, "pressed"));
        }
    }
    bool met = false;
    const Screen cleared =
        driver_->WaitForScreen([](const Screen& s) { return s.tilesLeft == 0 || !s.covered.empty(); }, Patience, &met);
    ASSERT_TRUE(met) << "the last pair did not go";
    EXPECT_EQ(cleared.board.tiles, 0) << BoardText(cleared.board.cells, EasyColumns);
}

}  // namespace
}  // namespace e2e
