// The X side of the harness: a private Xvfb server, windows found by title,
// clicks and keys through XTest, and the screen's pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/process.h"
#include "view/pixels.h"

typedef struct _XDisplay Display;

namespace e2e {

/* The screen of the harness's Xvfb, from tests/screen-size.txt (through
   CMake), which the Wine tests' display script reads too. */
constexpr int ScreenWidth = PAILOOM_E2E_SCREEN_WIDTH;
constexpr int ScreenHeight = PAILOOM_E2E_SCREEN_HEIGHT;

/* Xvfb on the first free display number from `first` on, ScreenWidth x
   ScreenHeight at depth 24. */
class XvfbServer {
public:
    ~XvfbServer() { Stop(); }
    /* False if no display could be started within the tries. */
    bool Start(const std::string& logPath, int first = 80);
    void Stop();
    int Number() const { return number_; }
    std::string Name() const { return ":" + std::to_string(number_); }

private:
    ChildProcess process_;
    int number_ = -1;
};

struct WindowInfo {
    unsigned long id = 0;
    std::string title;
    int x = 0, y = 0;  // top-left on the root window
    int width = 0, height = 0;
};

enum class Modifier { Plain, Alt, Shift, Control };

class XClient {
public:
    ~XClient();
    /* Connects to the display, retrying until the timeout. */
    bool Connect(const std::string& displayName, Millis timeout);
    bool Connected() const { return display_ != nullptr; }
    /* Must come before the server stops: a lost connection ends the process. */
    void Disconnect();

    /* Every viewable window below the root, children of children included,
       in stacking order (bottom first). */
    std::vector<WindowInfo> Windows();
    /* Viewable windows whose title is exactly `title`. */
    std::vector<WindowInfo> FindByTitle(const std::string& title);
    std::optional<WindowInfo> WaitForTitle(const std::string& title, Millis timeout);
    bool WaitUntilGone(const std::string& title, Millis timeout);
    /* Viewable windows without a title, larger than a pixel: menus and the like. */
    std::vector<WindowInfo> UntitledWindows();
    /* The titles of every viewable window, for failure messages. */
    std::string DescribeWindows();

    /* Moves the pointer to the root position and presses and releases a button. */
    void Click(int rootX, int rootY, int button = 1);
    void MovePointer(int rootX, int rootY);
    /* A key by its keysym name ("Return", "Escape", "f"), with an optional modifier held. */
    bool Key(const std::string& keysymName, Modifier modifier = Modifier::Plain);
    /* A storm's input: the same click and key with no pause for the program
       to see each step, as fast as the server takes them. */
    void ClickAtOnce(int rootX, int rootY);
    bool KeyAtOnce(const std::string& keysymName, Modifier modifier = Modifier::Plain);
    /* Printable ASCII only; false on anything else (nothing is typed then). */
    bool Type(const std::string& text);

    /* Alt+<letter> on the window `owner` until a popup menu opens (a new
       untitled window); between tries a click on the owner's caption gives
       it the keyboard back, which Wine sometimes loses when a box closes.
       `popupsBefore` is the count of untitled windows before the menu. */
    bool OpenMenu(const WindowInfo& owner, const std::string& barLetter, std::size_t& popupsBefore);

    /* The whole root window, depth 24, as 0xRRGGBB pixels. */
    PixelImage Grab();

private:
    bool KeyCode(unsigned long keysym, bool pressShift, Modifier modifier);
    void Sync();
    Display* display_ = nullptr;
};

/* Writes the image as PNG (through a PPM and ImageMagick's convert); also
   keeps nothing else. False if it could not be written. */
bool SavePng(const PixelImage& image, const std::string& path);
/* The part of an image inside the rectangle (clipped to the image). */
PixelImage Crop(const PixelImage& image, int x, int y, int width, int height);

}  // namespace e2e
