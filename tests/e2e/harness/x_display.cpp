/*
 * Runs a private Xvfb server and acts as a client of it: faked XTEST input goes in, window lists
 * and screen pixels come out. XvfbServer looks for a free display number, and XClient must be
 * connected to a display before it sends input or grabs the screen. Title searches, waits and menu
 * opening all rest on snapshots of the window tree, which may be out of date once returned. Input
 * calls return when the X server has handled the events, not when the program has reacted, so
 * callers poll for the effect.
 */
#include "tests/e2e/harness/x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace e2e {

namespace {

// Windows come and go while the harness looks at them; a BadWindow then is
// expected and must not end the test program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

/* The pid Xvfb wrote into its lock file, or -1. */
long LockOwner(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = -1;
    // Extraction skips the blanks that pad the number. A file that is missing or still empty gives
    // -1, which matches no process.
    if (!(lock >> pid)) return -1;
    return pid;
}

bool LockFileExists(int number) {
    // Either trace marks the number as taken, even one left by a server that crashed; such a
    // number is passed over, not cleaned up.
    return access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0 ||
           access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0;
}

}  // namespace

bool XvfbServer::Start(const std::string& logPath, int first) {
    Stop();
    // Tries 200 numbers: from 100, for example, 100 to 299.
    for (int number = first; number < first + 200; ++number) {
        if (LockFileExists(number)) continue;
        std::string name = ":" + std::to_string(number);
        std::string screen = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
        // TCP is off, so clients come in by the Unix socket that the checks look for. A failure to
        // start the process does not depend on the number, so the search ends.
        if (!process_.Start({"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"}, CurrentEnvironmentWith({}),
                            logPath, logPath))
            return false;
        // Another harness may have taken the same number at the same moment:
        // then this server exits at once and the next number is tried.
        bool up = PollUntil(
            [&] {
                // A dead server ends the wait early with true, which is why Running is asked again
                // after the poll.
                if (!process_.Running()) return true;
                // The pid tells this server from another that won the same number; the socket
                // shows that clients can reach it.
                return LockOwner(number) == process_.Pid() &&
                       access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0;
            },
            Millis(10000));
        if (up && process_.Running()) {
            number_ = number;
            return true;
        }
        // Reached when the server exited or was not ready within 10 seconds; it must be gone
        // before process_ is used for the next number.
        process_.Stop();
    }
    return false;
}

void XvfbServer::Stop() {
    process_.Stop();
    number_ = -1;
}

XClient::~XClient() { Disconnect(); }

void XClient::Disconnect() {
    if (display_) XCloseDisplay(display_);
    // The null pointer makes a second Disconnect, such as the destructor's, harmless.
    display_ = nullptr;
}

bool XClient::Connect(const std::string& displayName, Millis timeout) {
    // The handler applies to the whole process. Xlib's default one would end the test program at
    // the first request on a vanished window.
    XSetErrorHandler(IgnoreXError);
    PollUntil(
        [&] {
            display_ = XOpenDisplay(displayName.c_str());
            return display_ != nullptr;
        },
        timeout, Millis(50));
    if (!display_) return false;
    // A loaded machine can hold a faked key down past the repeat delay; a
    // repeated Alt+O would then choose the menu's "O" item as well.
    XAutoRepeatOff(display_);
    // Waits until the server has applied the setting, so that it holds for the first key sent.
    XSync(display_, False);
    int eventBase, errorBase, major, minor;
    // The faked input depends on the XTEST extension, so a server without it counts as a failed
    // connection.
    return XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor);
}

namespace {

// Prefers the UTF-8 title of _NET_WM_NAME and falls back to the older WM_NAME when that is absent,
// empty or of another type.
std::string ReadTitle(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units, so 1024 reads up to 4096 bytes of title.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == utf8) title.assign(reinterpret_cast<char*>(data), count);
        // Xlib may allocate the buffer even when the type does not match, so it is freed either
        // way.
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Visits a window before its children, and siblings from the bottom of the stacking order to the
// top. Called on the root with depth 0, it reaches four levels below it: the calls at depths 0, 1,
// 2 and 3 each visit one level.
void Walk(Display* display, Window window, int depth, const std::function<void(Window)>& visit) {
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that closed since its parent was listed fails here and is left out.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        visit(children[i]);
        if (depth < 3) Walk(display, children[i], depth + 1, visit);
    }
    if (children) XFree(children);
}

}  // namespace

std::vector<WindowInfo> XClient::Windows() {
    std::vector<WindowInfo> found;
    if (!display_) return found;
    Window root = DefaultRootWindow(display_);
    Walk(display_, root, 0, [&](Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes)) return;
        // Viewable means that the window and all its ancestors are mapped, so a child of a hidden
        // window is dropped too.
        if (attributes.map_state != IsViewable) return;
        WindowInfo info;
        info.id = window;
        info.title = ReadTitle(display_, window);
        Window child;
        // The attributes hold a position relative to the parent. Translating the window's own (0,
        // 0) gives root coordinates, which the pointer calls and Grab use.
        if (!XTranslateCoordinates(display_, window, root, 0, 0, &info.x, &info.y, &child)) return;
        info.width = attributes.width;
        info.height = attributes.height;
        found.push_back(info);
    });
    return found;
}

std::vector<WindowInfo> XClient::FindByTitle(const std::string& title) {
    std::vector<WindowInfo> matches;
    for (auto& w : Windows())
        if (w.title == title) matches.push_back(w);
    return matches;
}

std::optional<WindowInfo> XClient::WaitForTitle(const std::string& title, Millis timeout) {
    std::optional<WindowInfo> found;
    PollUntil(
        [&] {
            auto matches = FindByTitle(title);
            // With several matches the last one visited wins, which among siblings is the one
            // stacked highest.
            if (!matches.empty()) found = matches.back();
            return found.has_value();
        },
        timeout);
    return found;
}

bool XClient::WaitUntilGone(const std::string& title, Millis timeout) {
    // Only viewable windows are listed, so a window that is merely hidden counts as gone.
    return PollUntil([&] { return FindByTitle(title).empty(); }, timeout);
}

// Menu popups carry no title, which is how OpenMenu counts them. Both sides must exceed 1 pixel,
// so a 200x1 window is left out.
std::vector<WindowInfo> XClient::UntitledWindows() {
    std::vector<WindowInfo> result;
    for (auto& w : Windows())
        if (w.title.empty() && w.width > 1 && w.height > 1) result.push_back(w);
    return result;
}

std::string XClient::DescribeWindows() {
    std::string text;
    for (auto& w : Windows()) {
        // Skips a window only when both sides are at most 1, so a 200x1 window is still described
        // here.
        if (w.width <= 1 && w.height <= 1) continue;
        text += "  \"" + w.title + "\" " + std::to_string(w.width) + "x" + std::to_string(w.height) + "+" +
                std::to_string(w.x) + "+" + std::to_string(w.y) + "\n";
    }
    return text;
}

// Flushes the buffered requests and waits until the server has processed them; False keeps queued
// events.
void XClient::Sync() { XSync(display_, False); }

void XClient::MovePointer(int rootX, int rootY) {
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    Sync();
}

void XClient::Click(int rootX, int rootY, int button) {
    MovePointer(rootX, rootY);
    // The program must see the pointer arrive before the press, or Wine may
    // deliver the press at the old position.
    Pause(Millis(30));
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    Sync();
    Pause(Millis(15));
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    Sync();
}

void XClient::ClickAtOnce(int rootX, int rootY) {
    // The three requests go out without a pause, so the program can find move, press and release
    // already waiting together. Click is the slower form, which lets it handle each in turn.
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Sync();
}

bool XClient::KeyAtOnce(const std::string& keysymName, Modifier modifier) {
    ::KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    ::KeyCode alt = modifier == Modifier::Alt ? XKeysymToKeycode(display_, XK_Alt_L) : 0;
    // Checked before anything is pressed, so false means that no key event was sent. No Shift is
    // added here: a symbol on a shifted level would come out as the unshifted one.
    if (code == 0 || (modifier != Modifier::Plain && modifier != Modifier::Alt)) return false;
    if (alt) XTestFakeKeyEvent(display_, alt, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (alt) XTestFakeKeyEvent(display_, alt, False, CurrentTime);
    Sync();
    return true;
}

bool XClient::KeyCode(unsigned long keysym, bool pressShift, Modifier modifier) {
    ::KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return false;
    unsigned long modifierSym = 0;
    switch (modifier) {
    case Modifier::Alt:
        modifierSym = XK_Alt_L;
        break;
    case Modifier::Shift:
        modifierSym = XK_Shift_L;
        break;
    case Modifier::Control:
        modifierSym = XK_Control_L;
        break;
    case Modifier::Plain:
        break;
    }
    ::KeyCode modifierCode = modifierSym ? XKeysymToKeycode(display_, modifierSym) : 0;
    ::KeyCode shiftCode = pressShift ? XKeysymToKeycode(display_, XK_Shift_L) : 0;
    // The modifiers go down before the key and come up after it in reverse order, so the key's
    // press and release both happen while they are held.
    if (modifierCode) XTestFakeKeyEvent(display_, modifierCode, True, CurrentTime);
    if (shiftCode) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    // The program gets 10 ms with the key held, and 10 ms more after the release before the next
    // key can follow.
    Sync();
    Pause(Millis(10));
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shiftCode) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    if (modifierCode) XTestFakeKeyEvent(display_, modifierCode, False, CurrentTime);
    Sync();
    Pause(Millis(10));
    return true;
}

bool XClient::Key(const std::string& keysymName, Modifier modifier) {
    KeySym sym = XStringToKeysym(keysymName.c_str());
    if (sym == NoSymbol) return false;
    ::KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) return false;
    // A symbol on the shifted level of its key ("?" over "/") needs Shift.
    bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym && XkbKeycodeToKeysym(display_, code, 0, 1) == sym;
    return KeyCode(sym, shifted, modifier);
}

bool XClient::Type(const std::string& text) {
    // The whole text is checked before the first key. Bytes of UTF-8 sequences fail whether char
    // is signed (negative, below 0x20) or unsigned (above 0x7e).
    for (char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    for (char c : text) {
        KeySym sym = static_cast<unsigned char>(c);  // printable ASCII keysyms equal their codes
        ::KeyCode code = XKeysymToKeycode(display_, sym);
        // Characters before this one have already been typed when this fails.
        if (code == 0) return false;
        bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
        if (!KeyCode(sym, shifted, Modifier::Plain)) return false;
    }
    return true;
}

bool XClient::OpenMenu(const WindowInfo& owner, const std::string& barLetter, std::size_t& popupsBefore) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Counted afresh for each attempt, so on success the caller holds the number of untitled
        // windows from just before the menu opened.
        popupsBefore = UntitledWindows().size();
        if (!Key(barLetter, Modifier::Alt)) return false;
        // Long enough for a loaded machine: a click on the caption while the
        // popup is still on its way would close it again.
        if (PollUntil([&] { return UntitledWindows().size() > popupsBefore; }, Millis(5000))) return true;
        // The click takes the program out of a half-entered menu state, so that the next Alt key
        // starts from the same point. Three failed attempts take a little over 15 seconds.
        Click(owner.x + owner.width / 3, owner.y + 10);  // the caption, away from its buttons
        Pause(Millis(100));
    }
    return false;
}

PixelImage XClient::Grab() {
    Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root, &attributes);
    XImage* image = XGetImage(display_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    PixelImage result;
    // A failed capture gives an empty image, which SavePng turns down.
    if (!image) return result;
    result = PixelImage(attributes.width, attributes.height);
    // In this layout each pixel is a 32-bit word already in 0xRRGGBB order and can be read
    // directly; any other layout goes through the slower XGetPixel. The mask drops the unused top
    // byte, so that equal colours compare equal.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < attributes.height; ++y) {
        // Rows are bytes_per_line apart, which may include padding beyond the pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + static_cast<long>(y) * image->bytes_per_line);
        for (int x = 0; x < attributes.width; ++x)
            result.At(x, y) =
                direct ? (row[x] & 0xFFFFFFu) : static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    // This also frees the pixel data that `row` points into.
    XDestroyImage(image);
    return result;
}

PixelImage Crop(const PixelImage& image, int x, int y, int width, int height) {
    // The rectangle is cut to the image: x = -5 with width 20 gives columns 0 to 14, so the part
    // is 15 wide and its left edge is image column 0. Without any overlap the result is an empty
    // image.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(image.width, x + width), y1 = std::min(image.height, y + height);
    if (x1 <= x0 || y1 <= y0) return PixelImage();
    PixelImage part(x1 - x0, y1 - y0);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) part.At(xx - x0, yy - y0) = image.At(xx, yy);
    return part;
}

bool SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::string ppm = path + ".ppm";
    {
        // The inner block closes the file, so that all of it is on disk before convert reads it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << image.width << " " << image.height << "\n255\n";
        for (std::uint32_t p : image.pixels) {
            // Each cast keeps the low byte: 0x102030 is written as 10, 20, 30 in hexadecimal, the
            // red, green, blue order of P6.
            char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
        if (!out) return false;
    }
    int code = RunToEnd({"convert", ppm, path}, CurrentEnvironmentWith({}), "", Millis(30000));
    // The PPM is deleted only after a successful conversion, so without a working convert the
    // picture is still there to look at.
    if (code == 0) unlink(ppm.c_str());
    return code == 0;
}

}  // namespace e2e
