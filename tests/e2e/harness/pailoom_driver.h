// Playing Pailoom from outside: its main window and client area found on the
// screen, the board and counters read off it, clicks on cells, the menu
// through its access keys, and its boxes found by caption.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"
#include "tests/e2e/harness/screen_reader.h"
#include "tests/e2e/harness/x_display.h"

namespace e2e {

extern const char* const MainTitle;  // "Pailoom"; the game-over box has the same caption

struct MainWindow {
    WindowInfo window;
    Point client{};  // client origin on the root
    int clientWidth = 0, clientHeight = 0;
    std::int32_t sizeMode = ID_OPTION_MINI;
};

/* What one grab of the client area shows. */
struct Screen {
    PixelImage client;
    BoardReading board;
    std::optional<int> tilesLeft, clock;
    std::int32_t sizeMode = ID_OPTION_MINI;
    std::vector<Rect> covered;  // client parts hidden by boxes and menus

    /* The board equals `expected` in every cell that no box hides. */
    bool ShowsBoard(const std::array<CellCode, CellCount>& expected) const;
};

class PailoomDriver {
public:
    PailoomDriver(XClient& x, const ScreenReader& reader) : x_(x), reader_(reader) {}

    /* Waits for the main window at one of its two outer sizes and for its
       client area (found by the panel's landmark). */
    std::optional<MainWindow> WaitForMainWindow(Millis timeout);
    /* Waits until the main window has the outer size of `sizeMode`. */
    std::optional<MainWindow> WaitForSize(std::int32_t sizeMode, Millis timeout);
    const std::optional<MainWindow>& Main() const { return main_; }

    PixelImage GrabClient();
    Screen Look();
    /* Polls the screen until `ready` holds for it; the last screen seen. */
    template <class Ready>
    Screen WaitForScreen(Ready ready, Millis timeout, bool* met = nullptr) {
        Screen last;
        bool ok = PollUntil(
            [&] {
                last = Look();
                return ready(last);
            },
            timeout, Millis(40));
        if (met) *met = ok;
        return last;
    }

    /* A complete board at rest: every digit readable and the given tile count. */
    Screen WaitForDealtBoard(int tiles, Millis timeout, bool* met = nullptr);

    void ClickClient(Point p);
    /* Clicks the middle of the cell's pitch rectangle. */
    void ClickCell(int column, int row);
    /* Alt+<bar letter>, waits for the popup, then the item's letter. */
    bool Menu(const std::string& barLetter, const std::string& itemLetter);
    /* Alt+<bar letter>, waits for the popup, then the keys in turn (for an
       item without an access key: "Down" ..., "Return"). */
    bool MenuKeys(const std::string& barLetter, const std::vector<std::string>& keys);
    /* A box or dialog with this caption other than the main window. */
    std::optional<WindowInfo> WaitForBox(const std::string& caption, Millis timeout);
    bool WaitForBoxGone(const std::string& caption, Millis timeout);

    /* The game the screen shows, as the rules would hold it: cells, counters
       and the size mode; for composing the expected frame. */
    Game GameOnScreen(const Screen& screen) const;

private:
    std::optional<MainWindow> Locate(const WindowInfo& window);
    std::vector<WindowInfo> Boxes(const std::string& caption);

    XClient& x_;
    const ScreenReader& reader_;
    std::optional<MainWindow> main_;
};

}  // namespace e2e
