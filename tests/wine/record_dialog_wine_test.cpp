// The record check's windows under Wine: the real name dialog from the
// program's resources and the real message boxes, answered by a timer that
// runs inside their modal loops, with the score file in the prefix's Windows
// directory. Every text is read back as UTF-16, so a case passes only when
// the window reads right whatever the ANSI code page of the run. Run as
//   scores_dialog_wine_test <case>
// and exits non-zero when a check fails. The file that was there before is
// put back at the end.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/boxes.h"
#include "app/record_check.h"
#include "game/game.h"
#include "res/resource.h"
#include "res/resource_language.h"
#include "scores/settings.h"
#include "session/session.h"
#include "tests/wine/score_file_on_disk.h"
#include "tests/support/score_bytes.h"

namespace {

// The state the record check works on, the test's own: the program's is
// app/shell_state.h's.
HINSTANCE instance = nullptr;
Game game;
std::uint8_t scoreCheckArmed = 0;
bool clearAnnounced = false;
char playerName[10] = {};

void CheckForRecord(HWND owner) {
    Session session({game, scoreCheckArmed, clearAnnounced, savedDifficulty, savedSound, savedSizeMode, playerName});
    ::CheckForRecord(owner, instance, session);
}

void ShowHighScores(HWND owner) { ::ShowHighScores(owner, instance); }

using Row = support::ScoreRow;

Bytes FileOf(const std::vector<Row>& rows, std::uint32_t difficulty, std::uint32_t sound, std::uint32_t sizeMode) {
    return support::ScoreFile(rows, difficulty, sound, sizeMode);
}

const std::vector<Row> Sample = {{50, "easy1"}, {100, "easy2"}, {200, "easy3"},
                                 {60, "norm1"}, {120, "norm2"}, {240, "norm3"}};

/* ---- answering the modal windows ---- */

enum class Answer { Ok, Cancel, CloseBox, EscapeKey };

/* What the player does in one name dialog: type this text (or leave the
   edit as it is when null) and answer. */
struct Player {
    const wchar_t* typed;
    Answer answer;
};

/* One window seen by the timer, as it was when it came up. */
struct Seen {
    bool nameDialog = false;
    std::wstring caption;
    std::wstring text;    // message box: its message; name dialog: the edit's text
    std::wstring prompt;  // name dialog: its static text
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    bool focusInEdit = false;
    bool ownedByMain = false;
    std::vector<int> buttons;          // ids of the visible push buttons
    std::vector<std::wstring> labels;  // their texts, in the same order
    bool labelsFit = true;             // every label within its button
    bool versionSix = true;            // every button of the common controls 6
    int icons = 0;                     // visible icon pictures
};

HWND mainWindow = nullptr;
std::vector<Player> players;
std::size_t nextPlayer = 0;
std::vector<Seen> seen;
std::vector<HWND> answered;

std::wstring TextOf(HWND window) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

/* A message box's text, buttons and icon, from its child windows. */
BOOL CALLBACK ReadMessageBoxChild(HWND child, LPARAM into) {
    Seen& box = *reinterpret_cast<Seen*>(into);
    if (!IsWindowVisible(child)) return TRUE;
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    LONG style = GetWindowLongA(child, GWL_STYLE);
    if (lstrcmpiA(className, "Button") == 0) {
        box.buttons.push_back(GetDlgCtrlID(child));
        box.labels.push_back(TextOf(child));
        RECT inside{}, label{};
        GetClientRect(child, &inside);
        HDC dc = GetDC(child);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
        DrawTextW(dc, box.labels.back().c_str(), -1, &label, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        if (label.right - label.left > inside.right - inside.left) box.labelsFit = false;
        // Only version 6's button knows its ideal size: the manifest's
        // dependency reached the window, which then takes the theme.
        SIZE ideal{};
        if (!SendMessageW(child, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) box.versionSix = false;
    } else if (lstrcmpiA(className, "Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON) {
            if (SendMessageA(child, STM_GETICON, 0, 0) != 0) ++box.icons;
        } else if (box.text.empty()) {
            box.text = TextOf(child);
        }
    }
    return TRUE;
}

/* The one OK button and no icon of MB_OK. */
bool PlainOkBox(const Seen& box) { return box.buttons == std::vector<int>{IDOK} && box.icons == 0; }

void AnswerWindow(HWND window) {
    Seen now;
    now.caption = TextOf(window);
    now.ownedByMain = GetWindow(window, GW_OWNER) == mainWindow;
    HWND edit = GetDlgItem(window, IDC_NAME_EDIT);
    if (edit != nullptr) {
        now.nameDialog = true;
        now.text = TextOf(edit);
        Seen statics;
        EnumChildWindows(window, ReadMessageBoxChild, reinterpret_cast<LPARAM>(&statics));
        now.prompt = statics.text;
        now.versionSix = statics.versionSix && !statics.buttons.empty();
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&now.selectionStart),
                     reinterpret_cast<LPARAM>(&now.selectionEnd));
        now.focusInEdit = GetFocus() == edit;
        Player player = nextPlayer < players.size() ? players[nextPlayer++] : Player{nullptr, Answer::Cancel};
        if (player.typed != nullptr) SetWindowTextW(edit, player.typed);
        switch (player.answer) {
        case Answer::Ok:
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
            break;
        case Answer::Cancel:
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
            break;
        case Answer::CloseBox:
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Answer::EscapeKey:
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
            break;
        }
    } else {
        EnumChildWindows(window, ReadMessageBoxChild, reinterpret_cast<LPARAM>(&now));
        // A Yes/No box is answered by the No button's access key, as a
        // player would; an OK box by its button.
        if (GetDlgItem(window, IDNO) != nullptr)
            PostMessageW(GetFocus(), WM_CHAR, L'n', 0);
        else
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    seen.push_back(now);
    answered.push_back(window);
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    for (HWND done : answered) {
        if (done == window) return TRUE;
    }
    AnswerWindow(window);
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), VisitWindow, 0); }

/* Runs one operation with the timer answering whatever it opens. */
template <typename Operation>
std::vector<Seen> Drive(std::vector<Player> script, Operation operation) {
    players = std::move(script);
    nextPlayer = 0;
    seen.clear();
    answered.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
    operation();
    KillTimer(nullptr, timer);
    return seen;
}

void Clear(std::int32_t difficulty, std::int32_t seconds) {
    savedDifficulty = difficulty;
    game.elapsedSeconds = seconds;
}

const wchar_t DefaultTable[] =
    L" Easy 1: 9999 : nobody\n Easy 2: 9999 : nobody\n Easy 3: 9999 : nobody\n"
    L" Normal 1: 9999 : nobody\n Normal 2: 9999 : nobody\n Normal 3: 9999 : nobody\n";

/* ---- cases ---- */

void RecordAsksForANameAndShowsTheTable() {
    Put(FileOf(Sample, ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
    Clear(ID_OPTION_EASY, 100);  // equal to the second: takes the third place
    savedSound = ID_OPTION_SOUND_ON;
    std::vector<Seen> windows = Drive({{L"alice", Answer::Ok}}, [] { CheckForRecord(mainWindow); });

    CHECK(windows.size() == 2);
    if (windows.size() != 2) return;
    CHECK(windows[0].nameDialog);
    CHECK(windows[0].caption == L"High Score");
    CHECK(windows[0].prompt == L"名前を入力してください");
    CHECK(windows[0].text.empty());
    CHECK(windows[0].focusInEdit);
    CHECK(windows[0].ownedByMain);
    CHECK(windows[0].versionSix);
    CHECK(!windows[1].nameDialog);
    CHECK(windows[1].caption == L"ハイスコア");
    CHECK(windows[1].text ==
          L" Easy 1:   50 : easy1\n Easy 2:  100 : easy2\n Easy 3:  100 : alice\n"
          " Normal 1:   60 : norm1\n Normal 2:  120 : norm2\n Normal 3:  240 : norm3\n");
    CHECK(windows[1].ownedByMain);
    CHECK(PlainOkBox(windows[1]));
    CHECK(std::strcmp(playerName, "alice") == 0);
    // The option values read from the file go back, not the current ones.
    CHECK(OnDisk() ==
          FileOf({{50, "easy1"}, {100, "easy2"}, {100, "alice"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}},
                 ID_OPTION_NORMAL, ID_OPTION_SOUND_OFF, ID_OPTION_LARGE));
}

void NameIsOfferedAgainAndKeptOnCancel() {
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::memcpy(playerName, "bob\0\0\0\0\0\0", 10);
    Clear(ID_OPTION_NORMAL, 30);
    std::vector<Seen> windows = Drive({{L"ignored", Answer::Cancel}}, [] { CheckForRecord(mainWindow); });

    CHECK(windows.size() == 2);
    if (windows.size() != 2) return;
    CHECK(windows[0].text == L"bob");
    CHECK(windows[0].selectionStart == 0 && windows[0].selectionEnd == 3);
    CHECK(windows[0].focusInEdit);
    CHECK(std::strcmp(playerName, "bob") == 0);
    CHECK(OnDisk() ==
          FileOf({{50, "easy1"}, {100, "easy2"}, {200, "easy3"}, {30, "bob"}, {60, "norm1"}, {120, "norm2"}},
                 ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
}

void CancelFirstStoresAnEmptyName() {
    const Answer answers[] = {Answer::Cancel, Answer::CloseBox, Answer::EscapeKey};
    for (Answer answer : answers) {
        Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
        std::memset(playerName, 0, sizeof playerName);
        Clear(ID_OPTION_EASY, 7);
        std::vector<Seen> windows = Drive({{L"typed", answer}}, [] { CheckForRecord(mainWindow); });
        CHECK(windows.size() == 2);
        if (windows.size() != 2) continue;
        CHECK(windows[1].text.rfind(L" Easy 1:    7 : \n Easy 2:   50 : easy1\n", 0) == 0);
        CHECK(playerName[0] == '\0');
        CHECK(OnDisk() ==
              FileOf({{7, ""}, {50, "easy1"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}},
                     ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    }
}

void LongNameIsCutAndEmptyNameEmptiesTheBuffer() {
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::memcpy(playerName, "old", 4);
    Clear(ID_OPTION_EASY, 1);
    Drive({{L"ABCDEFGHIJKLMN", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(std::strcmp(playerName, "ABCDEFGHI") == 0);

    Clear(ID_OPTION_EASY, 0);
    std::vector<Seen> windows = Drive({{L"", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.size() == 2);
    CHECK(playerName[0] == '\0');

    // Next time the dialog opens empty.
    Clear(ID_OPTION_NORMAL, 1);
    windows = Drive({{nullptr, Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.size() == 2);
    if (windows.size() == 2) CHECK(windows[0].text.empty());

    CHECK(OnDisk() == FileOf({{0, ""}, {1, "ABCDEFGHI"}, {50, "easy1"}, {1, ""}, {60, "norm1"}, {120, "norm2"}},
                             ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
}

/* Ten bytes of double-byte text: the 10-byte fetch stops inside the fifth
   character. The name keeps the four whole ones, and its table line still
   ends where it should. */
void DoubleByteNameIsCutBetweenCharacters() {
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::memset(playerName, 0, sizeof playerName);
    Clear(ID_OPTION_EASY, 1);
    std::vector<Seen> windows = Drive({{L"あいうえお", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(std::strcmp(playerName, "あいうえ") == 0);
    CHECK(windows.size() == 2);
    if (windows.size() == 2) {
        CHECK(windows[1].text.rfind(L" Easy 1:    1 : あいうえ\n Easy 2:   50 : easy1\n", 0) == 0);
    }
    CHECK(OnDisk() ==
          FileOf({{1, "あいうえ"}, {50, "easy1"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}},
                 ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));

    // Half-width katakana are single bytes: nine of them fill the name.
    Clear(ID_OPTION_NORMAL, 1);
    Drive({{L"ｱｲｳｴｵｶｷｸｹｺ", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(std::strcmp(playerName, "ｱｲｳｴｵｶｷｸｹ") == 0);

    // A character whose second byte is in the first-byte range is kept whole.
    Clear(ID_OPTION_NORMAL, 2);
    Drive({{L"a亜亜亜亜", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(std::strcmp(playerName, "a亜亜亜亜") == 0);
}

/* Characters with no code page 932 form end the name where they stand: no
   '?' stand-in, no look-alike byte, nothing skipped. */
void NameEndsBeforeACharacterWithoutAForm() {
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    struct Typed {
        const wchar_t* typed;
        const char* stored;
    };
    // clang-format off
    const Typed cases[] = {
        {L"ab\uD55Ccd", "ab"},           // a Hangul syllable
        {L"x\u00A5y", "x"},              // the yen sign, whose nearest byte is the backslash
        {L"a\U0001F600b", "a"},          // a pair of surrogates
        {L"\u00E9t\u00E9", ""},          // e with an accent, first
        {L"牌路夢ｱ", "牌路夢ｱ"},           // all of them have a form
        {L"\u2460\u2161x", "\u2460\u2161x"},  // circled one and Roman two exist in code page 932
    };
    // clang-format on
    std::int32_t seconds = 40;
    for (const Typed& c : cases) {
        Clear(ID_OPTION_EASY, --seconds);
        std::vector<Seen> windows = Drive({{c.typed, Answer::Ok}}, [] { CheckForRecord(mainWindow); });
        CHECK(windows.size() == 2);
        if (std::strcmp(playerName, c.stored) != 0) {
            std::printf("typed #%d stored as \"%s\"\n", 40 - seconds, playerName);
            ++failures;
        }
        Bytes disk = OnDisk();
        CHECK(disk.size() == 98 && std::memcmp(&disk[6], c.stored, std::strlen(c.stored) + 1) == 0);
    }
}

/* The table box shows the text the table is made of, read as code page 932:
   signed times, Japanese names, a name that fills its ten bytes. */
void TableShowsEveryTimeAndName() {
    Put(FileOf({{0, ""},
                {7, "名前"},
                {12345, "ABCDEFGHIJ"},
                {0x80000000u, "min"},
                {0xFFFFFFFFu, "ｱｲｳ"},
                {0x7FFFFFFFu, "亜ソ表"}},
               ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::vector<Seen> windows = Drive({}, [] { ShowHighScores(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() != 1) return;
    CHECK(windows[0].caption == L"ハイスコア");
    CHECK(windows[0].text ==
          L" Easy 1:    0 : \n Easy 2:    7 : 名前\n Easy 3: 12345 : ABCDEFGHIJ\n"
          L" Normal 1: -2147483648 : min\n Normal 2:   -1 : ｱｲｳ\n Normal 3: 2147483647 : 亜ソ表\n");
}

// A damaged name ending in the first byte of a pair: that byte is not shown,
// and the line break after the name stays, so no rows run together.
void LoneFirstByteKeepsTheLineBreak() {
    Put(FileOf({{1, "abc\x82"}, {2, "\x82\xA0\x96"}, {3, "\xFC"}, {4, "n"}, {5, "ABCDEFGHI\xE0"}, {6, "z"}},
               ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::vector<Seen> windows = Drive({}, [] { ShowHighScores(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() != 1) return;
    CHECK(windows[0].text ==
          L" Easy 1:    1 : abc\n Easy 2:    2 : \u3042\n Easy 3:    3 : \n"
          L" Normal 1:    4 : n\n Normal 2:    5 : ABCDEFGHI\n Normal 3:    6 : z\n");
}

void NoRecordCongratulates() {
    Bytes file = FileOf(
        {{9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}},
        ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI);
    Put(file);
    Clear(ID_OPTION_NORMAL, 9999);
    std::vector<Seen> windows = Drive({}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() != 1) return;
    CHECK(!windows[0].nameDialog);
    CHECK(windows[0].caption == L"クリア");
    CHECK(windows[0].text == L"おめでとうございます!");
    CHECK(windows[0].ownedByMain);
    CHECK(PlainOkBox(windows[0]));
    CHECK(OnDisk() == file);
}

void MissingFileShowsNothing() {
    DeleteFileA(ScorePath().c_str());
    Clear(ID_OPTION_EASY, 1);
    std::vector<Seen> windows = Drive({}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.empty());
    CHECK(!Exists());
}

void TableFromTheMenu() {
    Put(FileOf(Sample, 1, 2, 3));
    std::vector<Seen> windows = Drive({}, [] { ShowHighScores(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() == 1) {
        CHECK(windows[0].caption == L"ハイスコア");
        CHECK(PlainOkBox(windows[0]));
        CHECK(windows[0].ownedByMain);
        CHECK(windows[0].text ==
              L" Easy 1:   50 : easy1\n Easy 2:  100 : easy2\n Easy 3:  200 : easy3\n"
              " Normal 1:   60 : norm1\n Normal 2:  120 : norm2\n Normal 3:  240 : norm3\n");
    }

    DeleteFileA(ScorePath().c_str());
    windows = Drive({}, [] { ShowHighScores(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() == 1) CHECK(windows[0].text == DefaultTable);
    CHECK(!Exists());
}

/* With English chosen the windows come from the English block, whatever
   the thread's language; the name is still code page 932 bytes, cut at 9. */
void EnglishWindowsInEnglishNamesAsBefore() {
    SetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    Put(FileOf(Sample, ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));
    std::memset(playerName, 0, sizeof playerName);
    Clear(ID_OPTION_EASY, 1);
    std::vector<Seen> windows = Drive({{L"あいうえお", Answer::Ok}}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.size() == 2);
    if (windows.size() == 2) {
        CHECK(windows[0].nameDialog);
        CHECK(windows[0].caption == L"New high score");
        CHECK(windows[0].prompt == L"Enter your name");
        CHECK(windows[0].focusInEdit);
        CHECK(windows[1].caption == L"High scores");
        CHECK(windows[1].text.rfind(L" Easy 1:    1 : あいうえ\n Easy 2:   50 : easy1\n", 0) == 0);
        CHECK(PlainOkBox(windows[1]));
    }
    CHECK(std::strcmp(playerName, "あいうえ") == 0);
    CHECK(OnDisk() ==
          FileOf({{1, "あいうえ"}, {50, "easy1"}, {100, "easy2"}, {60, "norm1"}, {120, "norm2"}, {240, "norm3"}},
                 ID_OPTION_EASY, ID_OPTION_SOUND_ON, ID_OPTION_MINI));

    Bytes full = FileOf(
        {{9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}, {9999, "nobody"}},
        ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_MINI);
    Put(full);
    Clear(ID_OPTION_NORMAL, 9999);
    windows = Drive({}, [] { CheckForRecord(mainWindow); });
    CHECK(windows.size() == 1);
    if (windows.size() == 1) {
        CHECK(windows[0].caption == L"Cleared");
        CHECK(windows[0].text == L"Congratulations!");
        CHECK(PlainOkBox(windows[0]));
    }
    SetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
}

/* Every box's buttons read in the chosen language, whatever the system's:
   Yes/No and OK boxes of the session and the table, in each block. On a
   Japanese system the Japanese names are the system's own, so a box with
   Japanese chosen looks exactly as the system's plain one. */
void BoxButtonsInTheChosenLanguage() {
    struct Language {
        LANGID id;
        std::vector<std::wstring> yesNo, ok;
    };
    const Language Languages[] = {
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), {L"はい(&Y)", L"いいえ(&N)"}, {L"OK"}},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), {L"&Yes", L"&No"}, {L"OK"}},
    };
    Put(FileOf(Sample, ID_OPTION_NORMAL, ID_OPTION_SOUND_ON, ID_OPTION_LARGE));
    for (const Language& language : Languages) {
        SetResourceLanguage(language.id);
        int answer = 0;
        std::vector<Seen> windows = Drive({}, [&] {
            answer = ShowBox(mainWindow, instance, Box{IDS_NEW_GAME_TEXT, IDS_NEW_GAME_CAPTION, BoxButtons::YesNo});
        });
        CHECK(answer == IDNO);
        CHECK(windows.size() == 1);
        if (windows.size() == 1) {
            CHECK((windows[0].buttons == std::vector<int>{IDYES, IDNO}));
            CHECK(windows[0].labels == language.yesNo);
            CHECK(windows[0].labelsFit);
            CHECK(windows[0].versionSix);
            CHECK(windows[0].text == ResourceText(instance, IDS_NEW_GAME_TEXT));
        }
        windows = Drive({}, [&] {
            answer = ShowBox(mainWindow, instance, Box{IDS_SOLVE_LOST, IDS_SOLVE_CAPTION, BoxButtons::Ok, 3});
        });
        CHECK(answer == IDOK);
        CHECK(windows.size() == 1);
        if (windows.size() == 1) {
            CHECK(PlainOkBox(windows[0]));
            CHECK(windows[0].labels == language.ok);
            CHECK(windows[0].versionSix);
        }
        windows = Drive({}, [] { ShowHighScores(mainWindow); });
        CHECK(windows.size() == 1);
        if (windows.size() == 1) CHECK(windows[0].labels == language.ok);
    }
    SetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));

    // The system's own box, not renamed: on a Japanese system its names are
    // those of the Japanese block, and its No key answers as ours does.
    if (GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)) {
        int answer = 0;
        std::vector<Seen> windows = Drive({}, [&] { answer = MessageBoxW(mainWindow, L"?", L"", MB_YESNO); });
        CHECK(answer == IDNO);
        CHECK(windows.size() == 1);
        if (windows.size() == 1) CHECK(windows[0].labels == Languages[0].yesNo);
        windows = Drive({}, [&] { answer = MessageBoxW(mainWindow, L"?", L"", MB_OK); });
        if (windows.size() == 1) CHECK(windows[0].labels == Languages[0].ok);
    }
}

/* wine-with-display.sh's screen is the one the end-to-end harness uses. */
void DisplayIsTheTestScreen() {
    CHECK(GetSystemMetrics(SM_CXSCREEN) == PAILOOM_TEST_SCREEN_WIDTH);
    CHECK(GetSystemMetrics(SM_CYSCREEN) == PAILOOM_TEST_SCREEN_HEIGHT);
}

struct Case {
    const char* name;
    void (*run)();
};

const Case Cases[] = {
    {"record_asks_name_and_shows_table", RecordAsksForANameAndShowsTheTable},
    {"name_offered_again_and_kept_on_cancel", NameIsOfferedAgainAndKeptOnCancel},
    {"cancel_first_stores_empty_name", CancelFirstStoresAnEmptyName},
    {"long_name_cut_empty_name_empties", LongNameIsCutAndEmptyNameEmptiesTheBuffer},
    {"double_byte_name_cut_between_characters", DoubleByteNameIsCutBetweenCharacters},
    {"name_ends_before_a_character_without_a_form", NameEndsBeforeACharacterWithoutAForm},
    {"table_shows_every_time_and_name", TableShowsEveryTimeAndName},
    {"lone_first_byte_keeps_the_line_break", LoneFirstByteKeepsTheLineBreak},
    {"no_record_congratulates", NoRecordCongratulates},
    {"missing_file_shows_nothing", MissingFileShowsNothing},
    {"table_from_the_menu", TableFromTheMenu},
    {"english_windows_in_english_names_as_before", EnglishWindowsInEnglishNamesAsBefore},
    {"box_buttons_in_the_chosen_language", BoxButtonsInTheChosenLanguage},
    {"display_is_the_test_screen", DisplayIsTheTestScreen},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: scores_dialog_wine_test <case>\n");
        return 2;
    }
    for (const Case& c : Cases) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        instance = GetModuleHandleA(nullptr);
        // A plain top-level window stands in for the main window as owner.
        mainWindow = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                     nullptr, instance, nullptr);
        bool had = Exists();
        Bytes before = OnDisk();
        c.run();
        if (had)
            Put(before);
        else
            Remove();
        DestroyWindow(mainWindow);
        std::printf("%s: %s\n", c.name, failures ? "FAILED" : "passed");
        return failures ? 1 : 0;
    }
    std::printf("unknown case %s\n", argv[1]);
    return 2;
}
