// A box of the program read from outside: its caption and its controls'
// texts as UTF-8, by a small Windows helper of ours run beside the program
// (X gives only the caption). Also typing any text, not only ASCII.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/wine_session.h"
#include "tests/e2e/harness/x_display.h"

namespace e2e {

struct BoxControl {
    std::string className;  // "Button", "Static", "Edit" (any case)
    int id = 0;
    std::string text;
};

struct BoxTexts {
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;  // on the virtual desktop
    std::optional<Point> closeButton;         // on the virtual desktop
    std::vector<BoxControl> controls;

    /* Texts of the controls of a class, in the box's order. */
    std::vector<std::string> TextsOf(const std::string& className) const;
    /* A message box's message: its first non-empty static text. */
    std::string Message() const;
};

/* Parses the helper's output; nullopt when it has no caption line. */
std::optional<BoxTexts> ParseBoxTexts(const std::string& output);

/* Runs the helper in the session for the box with exactly this caption;
   `scratch` is a Unix path for its output. nullopt (and why, in *error)
   when no such box is open. */
std::optional<BoxTexts> ReadBoxTexts(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                     const std::string& scratch, std::string* error);

/* The state of each command of a window's menu, as GetMenuState gives it
   inside the program (MF_CHECKED, MF_GRAYED, ...). */
struct MenuStates {
    std::map<int, unsigned> states;    // command id -> state
    std::map<int, std::string> texts;  // command id -> its text, "&" included
    std::vector<std::string> popups;   // the menu bar's popups' texts, in order
    bool Has(int id) const { return states.count(id) != 0; }
    bool Checked(int id) const;
    /* The ids among `ids` that are checked, in the order given. */
    std::vector<int> CheckedAmong(const std::vector<int>& ids) const;
};

/* Parses the helper's menu output; nullopt when it names no command. */
std::optional<MenuStates> ParseMenuStates(const std::string& output);

/* Runs the helper for the menu of the window with this caption that has
   one; nullopt (and why, in *error) when there is none or it cannot be read. */
/* Minimises (or restores) the window with this caption and a menu, as its
   title bar's button does; true when it is then iconic (or not). */
bool MinimiseWindow(WineSession& wine, const std::string& helperExe, const std::string& caption,
                    const std::string& scratch, bool minimise);
/* Moves the window with this caption and a menu as a drag of its title bar
   does (its top-left to `to`), when told; then where its top-left is. */
std::optional<Point> PlaceWindow(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                 const std::string& scratch, std::optional<Point> to = std::nullopt);
std::optional<MenuStates> ReadMenuStates(WineSession& wine, const std::string& helperExe, const std::string& caption,
                                         const std::string& scratch, std::string* error);

/* Posts WM_COMMAND `id` to the window with this caption that has a menu, as
   a menu does once it closes; false (and why, in *error) when none is there. */
bool PostCommand(WineSession& wine, const std::string& helperExe, const std::string& caption, int id,
                 const std::string& scratch, std::string* error);

/* Types UTF-8 text into the focused window: each character's keysym is put
   on a key code the keyboard leaves unused, those keys are pressed through
   XTest, and the key codes are emptied again. False (nothing typed) when
   the text is not UTF-8 or has more distinct characters than spare keys.
   `settle` is the time given Wine to read each change of the key's symbol
   (it cannot be seen from outside); a slower machine needs more. */
bool TypeAnyText(const std::string& display, const std::string& utf8, Millis settle = Millis(150));

}  // namespace e2e
