/*
 * Finds the Pailoom main window by title, exact outer size and a landmark from the sheets, and
 * keeps the result in `main_`, on which clicks, grabs and menu calls depend. WaitForMainWindow or
 * WaitForSize must therefore succeed first; until then Look gives an empty Screen and clicks do
 * nothing. Look turns one grab of the client area into a Screen, and the waits poll it until a
 * condition holds. Positions are client coordinates outside the window search; ClickClient adds
 * the client origin just before the click.
 */
#include "tests/e2e/harness/pailoom_driver.h"

#include "tests/e2e/harness/wine_session.h"

namespace e2e {

const char* const MainTitle = "Pailoom";

namespace {

// Only an exact match of width and height counts, so another window with the same caption, such as
// the game-over box, gives nothing unless it has one of these two sizes.
std::optional<std::int32_t> SizeModeOf(const WindowInfo& window) {
    if (window.width == MiniGeometry.windowWidth && window.height == MiniGeometry.windowHeight) return ID_OPTION_MINI;
    if (window.width == LargeGeometry.windowWidth && window.height == LargeGeometry.windowHeight)
        return ID_OPTION_LARGE;
    return std::nullopt;
}

}  // namespace

std::optional<MainWindow> PailoomDriver::Locate(const WindowInfo& window) {
    auto sizeMode = SizeModeOf(window);
    if (!sizeMode) return std::nullopt;
    PixelImage screen = x_.Grab();
    Point landmarkAt = reader_.LandmarkAt(*sizeMode);
    // The frame is a few pixels wide and the caption and menu bar some tens
    // of pixels high; the client origin lies within that corner.
    auto found = FindPatch(screen, reader_.Landmark(*sizeMode), window.x + landmarkAt.x, window.y + landmarkAt.y,
                           window.x + landmarkAt.x + 16, window.y + landmarkAt.y + 80);
    if (!found) return std::nullopt;
    MainWindow main;
    main.window = window;
    main.sizeMode = *sizeMode;
    main.client = {found->x - landmarkAt.x, found->y - landmarkAt.y};
    // The left border's width stands for the right and bottom borders too. With the window at x
    // 100 and the client at x 103, `side` is 3: the client is 6 narrower than the window and ends
    // 3 above its lower edge.
    int side = main.client.x - window.x;
    main.clientWidth = window.width - 2 * side;
    main.clientHeight = window.y + window.height - side - main.client.y;
    return main;
}

std::optional<MainWindow> PailoomDriver::WaitForMainWindow(Millis timeout) {
    std::optional<MainWindow> found;
    PollUntil(
        [&] {
            for (const WindowInfo& w : x_.FindByTitle(MainTitle)) {
                if (!SizeModeOf(w)) continue;
                found = Locate(w);
                if (found) return true;
            }
            return false;
        },
        timeout, Millis(40));
    // A failed wait leaves the last window found in `main_`, so later clicks and grabs go on using
    // that position.
    if (found) main_ = found;
    return found;
}

std::optional<MainWindow> PailoomDriver::WaitForSize(std::int32_t sizeMode, Millis timeout) {
    std::optional<MainWindow> found;
    PollUntil(
        [&] {
            // With a zero timeout the inner wait looks at once and, failing that, once more,
            // leaving the pacing to the outer poll. It updates `main_` even when the window found
            // has the other size.
            found = WaitForMainWindow(Millis(0));
            return found && found->sizeMode == sizeMode;
        },
        timeout, Millis(40));
    // The last poll may have found the window at the other size, so the size is tested again
    // before it is returned.
    return found && found->sizeMode == sizeMode ? found : std::nullopt;
}

PixelImage PailoomDriver::GrabClient() {
    if (!main_) return PixelImage();
    return Crop(x_.Grab(), main_->client.x, main_->client.y, main_->clientWidth, main_->clientHeight);
}

bool Screen::ShowsBoard(const std::array<CellCode, CellCount>& expected) const {
    const SizeGeometry& g = GeometryFor(sizeMode);
    for (int c = 1; c <= NormalColumns; ++c)
        for (int r = 1; r <= PlayfieldRows; ++r) {
            Point at = g.CellOrigin(c, r);
            bool hidden = false;
            // Two rectangles overlap only when they share pixels; touching edges do not count. A
            // cell from x 40 with pitch 20 ends before 60, so a box starting at x 60 leaves it
            // visible and it is still compared.
            for (const Rect& w : covered)
                if (at.x < w.x + w.width && w.x < at.x + g.pitchWidth && at.y < w.y + w.height &&
                    w.y < at.y + g.pitchHeight)
                    hidden = true;
            if (!hidden && board.cells[CellIndex(c, r)] != expected[CellIndex(c, r)]) return false;
        }
    return true;
}

Screen PailoomDriver::Look() {
    Screen screen;
    if (!main_) return screen;
    screen.sizeMode = main_->sizeMode;
    for (const WindowInfo& w : x_.Windows()) {
        // The main window and the desktop lie under the whole client area; counted as covers, they
        // would hide every cell and ShowsBoard would accept any board.
        if (w.id == main_->window.id || w.title == DesktopTitle || w.width <= 1 || w.height <= 1) continue;
        screen.covered.push_back({w.x - main_->client.x, w.y - main_->client.y, w.width, w.height});
    }
    // Board and counters are read from this one grab, so they describe the same moment.
    screen.client = GrabClient();
    screen.board = reader_.ReadBoard(screen.client, main_->sizeMode);
    screen.tilesLeft = reader_.ReadTilesLeft(screen.client, main_->sizeMode);
    screen.clock = reader_.ReadClock(screen.client, main_->sizeMode);
    return screen;
}

Screen PailoomDriver::WaitForDealtBoard(int tiles, Millis timeout, bool* met) {
    return WaitForScreen(
        [&](const Screen& s) { return s.board.tiles == tiles && s.tilesLeft == tiles && s.clock.has_value(); }, timeout,
        met);
}

void PailoomDriver::ClickClient(Point p) {
    if (!main_) return;
    x_.Click(main_->client.x + p.x, main_->client.y + p.y);
}

void PailoomDriver::ClickCell(int column, int row) {
    if (!main_) return;
    const SizeGeometry& g = GeometryFor(main_->sizeMode);
    Point origin = g.CellOrigin(column, row);
    ClickClient({origin.x + g.pitchWidth / 2, origin.y + g.pitchHeight / 2});
}

bool PailoomDriver::Menu(const std::string& barLetter, const std::string& itemLetter) {
    return MenuKeys(barLetter, {itemLetter});
}

bool PailoomDriver::MenuKeys(const std::string& barLetter, const std::vector<std::string>& keys) {
    std::size_t before = 0;
    if (!main_ || !x_.OpenMenu(main_->window, barLetter, before)) return false;
    for (const std::string& key : keys)
        if (!x_.Key(key)) return false;
    // The menu counts as closed once there are no more untitled windows than `before`, the count
    // taken from OpenMenu. Returning earlier could let the next click land on an open popup.
    return PollUntil([&] { return x_.UntitledWindows().size() <= before; }, Millis(30000));
}

std::vector<WindowInfo> PailoomDriver::Boxes(const std::string& caption) {
    std::vector<WindowInfo> boxes;
    for (const WindowInfo& w : x_.FindByTitle(caption))
        if (!main_ || w.id != main_->window.id) boxes.push_back(w);
    return boxes;
}

std::optional<WindowInfo> PailoomDriver::WaitForBox(const std::string& caption, Millis timeout) {
    std::optional<WindowInfo> found;
    PollUntil(
        [&] {
            auto boxes = Boxes(caption);
            if (!boxes.empty()) found = boxes.back();
            return found.has_value();
        },
        timeout);
    return found;
}

bool PailoomDriver::WaitForBoxGone(const std::string& caption, Millis timeout) {
    return PollUntil([&] { return Boxes(caption).empty(); }, timeout);
}

Game PailoomDriver::GameOnScreen(const Screen& screen) const {
    Game game;
    game.cells = screen.board.cells;
    // A counter that could not be read becomes 0 here, the same as a real zero.
    game.tilesLeft = screen.tilesLeft.value_or(0);
    game.elapsedSeconds = screen.clock.value_or(0);
    game.sizeMode = screen.sizeMode;
    return game;
}

}  // namespace e2e
