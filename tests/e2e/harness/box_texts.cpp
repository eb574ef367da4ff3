/*
 * Reads the program's boxes and menus, and drives its windows, by running a helper executable in
 * the Wine session and reading the text it leaves in a scratch file. Requests to the helper go
 * through RunHelper, which turns a failed run into nullopt; the public functions differ in the
 * arguments they pass and in how they judge or parse the output. Box and menu output is
 * tab-separated lines, which Fields splits and unescapes for the two parsers. Typing bypasses the
 * helper and goes to the X server directly.
 */
#include "tests/e2e/harness/box_texts.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

// Splits at tabs first and unescapes within each field, so a text holding an escaped tab stays one
// field and the parsers' field counts hold. An empty line still gives one empty field, which is
// why callers may read f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
        } else if (c == '\\' && i + 1 < line.size()) {
            // Taking the escaped character here keeps an escaped backslash followed by n from
            // turning into a line break. A backslash at the very end of the line has nothing to
            // escape and is kept as it is.
            char next = line[++i];
            field += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// A control with empty text still gives an entry, so an empty result means the box has no control
// of that class. WaitForDealBox tells the dialog from its complaint that way.
std::vector<std::string> BoxTexts::TextsOf(const std::string& className) const {
    std::vector<std::string> texts;
    for (const BoxControl& control : controls)
        if (SameIgnoringCase(control.className, className)) texts.push_back(control.text);
    return texts;
}

// Empty when no static control has text, the same result as for a default BoxTexts.
std::string BoxTexts::Message() const {
    for (const std::string& text : TextsOf("Static"))
        if (!text.empty()) return text;
    return std::string();
}

// Lines with an unknown first word or an unexpected number of fields are skipped, so a missing
// rect leaves zeros and a missing close line leaves closeButton unset.
std::optional<BoxTexts> ParseBoxTexts(const std::string& output) {
    BoxTexts box;
    // Kept apart from the caption's text, so a box whose caption is empty still counts as read.
    bool captioned = false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f = Fields(line);
        if (f[0] == "caption" && f.size() == 2) {
            box.caption = f[1];
            captioned = true;
        } else if (f[0] == "rect" && f.size() == 5) {
            box.x = std::stoi(f[1]);
            box.y = std::stoi(f[2]);
            box.width = std::stoi(f[3]);
            box.height = std::stoi(f[4]);
        } else if (f[0] == "close" && f.size() == 3) {
            box.closeButton = Point{std::stoi(f[1]), std::stoi(f[2])};
        } else if (f[0] == "child" && f.size() == 4) {
            box.controls.push_back({f[1], std::stoi(f[2]), f[3]});
        }
    }
    if (!captioned) return std::nullopt;
    return box;
}

// An id the menu does not hold reads as unchecked; use Has to tell the two apart.
bool MenuStates::Checked(int id) const {
    auto found = states.find(id);
    return found != states.end() && (found->second & 0x8u) != 0;  // MF_CHECKED
}

std::vector<int> MenuStates::CheckedAmong(const std::vector<int>& ids) const {
    std::vector<int> checked;
    for (int id : ids)
        if (Checked(id)) checked.push_back(id);
    return checked;
}

std::optional<MenuStates> ParseMenuStates(const std::string& output) {
    MenuStates menu;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f = Fields(line);
        if (f[0] == "item" && f.size() >= 3) {
            const int id = std::stoi(f[1]);
            menu.states[id] = static_cast<unsigned>(std::stoul(f[2]));
            menu.texts[id] = f.size() > 3 ? f[3] : "";
        }
        // A popup without text still takes its place, so positions in the list match the order of
        // the lines.
        if (f[0] == "popup") menu.popups.push_back(f.size() > 1 ? f[1] : "");
    }
    if (menu.states.empty()) return std::nullopt;
    return menu;
}

namespace {

/* Runs the helper with the arguments after the desktop's name; its output,
   or nullopt with the reason in *error. */
std::optional<std::string> RunHelper(WineSession& wine, const std::string& helperExe,
                                     std::vector<std::string> arguments, const std::string& what,
                                     const std::string& scratch, std::string* error) {
    if (!FileExists(helperExe)) {
        if (error) *error = "no box reader at " + helperExe + " (build the Windows tree)";
        return std::nullopt;
    }
    // Output of an earlier call must not be taken for this one's if the helper writes nothing.
    RemoveFile(scratch);
    // The final order is helper path, desktop name, then the caller's caption, scratch path and
    // optional mode word.
    arguments.insert(arguments.begin(), {WindowsPathOf(helperExe), WineSession::DesktopName()});
    int code = wine.RunBeside(arguments, Millis(60000));
    // Read before the exit code is looked at, because after a failure this text goes into the
    // error message.
    auto bytes = ReadFileBytes(scratch);
    if (code != 0) {
        if (error)
            *error = "the box reader found no " + what + " (exit code " + std::to_string(code) +
                     "); windows it saw:\n" + (bytes ? std::string(bytes->begin(), bytes->end()) : "(none)");
        return std::nullopt;
    }
    if (!bytes) {
        if (error) *error = "the box reader left no output";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::optional<MenuStates> ReadMenuStates(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                         const std::string& scratch, std::string* error) {
    auto output = RunHelper(wine, helperExe, {caption, WindowsPathOf(scratch), "menu"}, "menu of \"" + caption + "\"",
                            scratch, error);
    if (!output) return std::nullopt;
    auto menu = ParseMenuStates(*output);
    if (!menu && error) *error = "the menu probe named no command";
    return menu;
}

bool PostCommand(WineSession& wine, const std::string& helperExe, const std::string& caption, int id,
                 const std::string& scratch, std::string* error) {
    // True means the helper exited with 0 and left its output, not that the command has had its
    // effect.
    return RunHelper(wine, helperExe, {caption, WindowsPathOf(scratch), "post", std::to_string(id)},
                     "window \"" + caption + "\"", scratch, error)
        .has_value();
}

std::optional<BoxTexts> ReadBoxTexts(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                     const std::string& scratch, std::string* error) {
    auto output =
        RunHelper(wine, helperExe, {caption, WindowsPathOf(scratch)}, "box \"" + caption + "\"", scratch, error);
    if (!output) return std::nullopt;
    auto box = ParseBoxTexts(*output);
    if (!box && error) *error = "the box reader's output has no caption";
    return box;
}

namespace {

/* The code points of UTF-8 text; nullopt when it is not UTF-8. */
std::optional<std::vector<unsigned long>> CodePoints(const std::string& utf8) {
    std::vector<unsigned long> points;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the number of bytes that follow; a stray continuation byte
        // gives -1. For あ (E3 81 82), E3 >> 4 is 14, so two follow.
        int more = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (more < 0 || i + static_cast<std::size_t>(more) >= utf8.size()) return std::nullopt;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. E3 leaves 3, then 81 makes 0xC1 and 82 makes 0x3042.
        unsigned long point = more == 0 ? lead : lead & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next >> 6) != 2) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(more) + 1;
    }
    return points;
}

}  // namespace

// One spare key carries each character in turn, so the number of distinct characters does not
// matter. The whole text is decoded before the display is opened, so malformed text types nothing.
// Code points below 0x100 serve as keysyms unchanged and others get 0x1000000 added: あ is pressed
// as 0x1003042.
bool TypeAnyText(const std::string& display, const std::string& utf8, Millis settle) {
    auto points = CodePoints(utf8);
    if (!points || points->empty()) return false;
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return false;
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(x, &first, &last);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(first), last - first + 1, &perCode);
    // A key code the keyboard leaves without any symbol.
    int spare = 0;
    // Zero can stand for "none found" because X key codes start at 8. The map holds perCode
    // symbols for each code in a row: with first 8 and perCode 7, code 10 has entries 14 to 20.
    for (int code = first; code <= last && map != nullptr && spare == 0; ++code) {
        bool empty = true;
        for (int k = 0; k < perCode; ++k) empty = empty && map[(code - first) * perCode + k] == NoSymbol;
        if (empty) spare = code;
    }
    if (map != nullptr) XFree(map);
    if (spare == 0) {
        XCloseDisplay(x);
        return false;
    }
    // Gives the spare key the symbol, lets the program see the change, presses it.
    auto pressAs = [&](KeySym sym) {
        XChangeKeyboardMapping(x, spare, 1, &sym, 1);
        // Xlib buffers requests, so without this the settle time could pass before the server has
        // even seen the new symbol.
        XSync(x, False);
        std::this_thread::sleep_for(settle);
        XTestFakeKeyEvent(x, static_cast<unsigned>(spare), True, 0);
        XTestFakeKeyEvent(x, static_cast<unsigned>(spare), False, 0);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    // The first press of the spare key after a change of its symbol types
    // nothing (seen under Wine 8), so it is pressed once first as F24,
    // which an edit control ignores.
    pressAs(XK_F24);
    // One character at a time on the one key: the program finds the
    // character of a key press from its key, so two keys changed at once
    // could be taken for each other. It re-reads the keyboard when told of
    // a change; a key pressed before that would type nothing.
    for (unsigned long point : *points) pressAs(point < 0x100 ? point : 0x1000000 + point);
    // Leaves the key without a symbol again, so that the next call's search can find it. The
    // mapping belongs to the X server and would outlast this connection.
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(x, spare, 1, &none, 1);
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

}  // namespace e2e

namespace e2e {

bool MinimiseWindow(WineSession& wine, const std::string& helperExe, const std::string& caption,
                    const std::string& scratch, bool minimise) {
    const auto output = RunHelper(wine, helperExe, {caption, WindowsPathOf(scratch), minimise ? "minimise" : "restore"},
                                  "window \"" + caption + "\"", scratch, nullptr);
    // Judged by the state the helper reports, not just by its exit code; the comparison includes
    // the line end.
    return output && *output == (minimise ? "iconic\n" : "shown\n");
}

std::optional<Point> PlaceWindow(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                 const std::string& scratch, std::optional<Point> to) {
    // Without a target the mode word stands alone and the call only asks for the position.
    std::vector<std::string> arguments{caption, WindowsPathOf(scratch), "place"};
    if (to) {
        arguments.push_back(std::to_string(to->x));
        arguments.push_back(std::to_string(to->y));
    }
    const auto output = RunHelper(wine, helperExe, arguments, "window \"" + caption + "\"", scratch, nullptr);
    Point at{};
    // Both numbers must be there: "100 60" gives the point (100, 60), while a single number gives
    // nullopt.
    if (!output || std::sscanf(output->c_str(), "%d %d", &at.x, &at.y) != 2) return std::nullopt;
    return at;
}

}  // namespace e2e
