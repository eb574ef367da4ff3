// The resource script compiled with the MinGW resource compiler, read back
// from the .res file: every resource with its id, type and language, and the
// menu, accelerators, strings, dialog and icons field by field; every other
// language's block against the Japanese one. Texts are compared as the
// Shift-JIS bytes the program gets from the ANSI calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "tests/unit/res/res_files.h"

namespace {

// Compiles the program's resource script once with windres, parses the .res output into shared
// entries and holds them against tables and files. The Japanese block is the reference: its
// resources are compared with expected values, and then the blocks of the other languages found in
// the output are compared with it in structure, with their wording left free. Menus, strings and
// dialogs are decoded by helpers that move one offset through the raw bytes, so reads must follow
// the order of the binary layout. Text is turned from UTF-16 into CP932 before it is compared.
constexpr std::uint32_t Japanese = 0x0411, English = 0x0409;
// clang-format off
enum : std::uint32_t {
    // Windows' own numbers for the resource types. An icon takes two of them: a group entry lists
    // the sizes, and each image is an RtIcon entry of its own.
    RtIcon = 3, RtMenu = 4, RtDialog = 5, RtString = 6, RtAccelerator = 9, RtBitmap = 2, RtGroupIcon = 14
};
// clang-format on

std::string ResDir() { return PAILOOM_RES_DIR; }

// The parsed entries and the error text are static, so one compiler run serves all the tests and
// each test only reads them.
class CompiledScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string windres = PAILOOM_WINDRES;
        // CMake's find commands leave a value ending in NOTFOUND when they find nothing.
        if (windres.empty() || windres.find("NOTFOUND") != std::string::npos) {
            error = "x86_64-w64-mingw32-windres was not found when the tests were configured";
            return;
        }
        // The process id keeps test processes that run side by side from sharing an output file.
        const std::string out = ::testing::TempDir() + "pailoom_res_test_" + std::to_string(getpid()) + ".res";
        const std::string cmd = "'" + windres + "' -I '" + ResDir() + "' -I '" + PAILOOM_SOURCE_DIR + "' -O res -i '" +
                                ResDir() + "/pailoom.rc' -o '" + out + "' 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            error = "windres failed: " + cmd;
            return;
        }
        entries = ParseRes(ReadBytes(out));
        std::remove(out.c_str());
    }
    // Setup of the suite only records what went wrong. This fatal check makes GoogleTest skip the
    // body, so no test looks for resources in an empty list.
    void SetUp() override { ASSERT_TRUE(error.empty()) << error; }

    // Type, name and language must all match, and the first two must be numbers. A string id
    // leaves its number at 0, so isNumber has to be checked as well. The pointer aims into
    // entries.
    static const ResEntry* Find(std::uint32_t type, std::uint32_t name, std::uint32_t language = Japanese) {
        for (const ResEntry& e : entries)
            if (e.type.isNumber && e.type.number == type && e.name.isNumber && e.name.number == name &&
                e.language == language)
                return &e;
        return nullptr;
    }
    // The sounds have the text "WAVE" as their type, not a number, so Find cannot reach them. Only
    // the Japanese block is searched, as the other languages have no sounds of their own.
    static const ResEntry* FindWave(std::uint32_t name) {
        for (const ResEntry& e : entries)
            if (!e.type.isNumber && e.type.text == u"WAVE" && e.name.isNumber && e.name.number == name &&
                e.language == Japanese)
                return &e;
        return nullptr;
    }
    /* Type and name of every resource in one language; 0 for the sounds' type. */
    static std::multimap<std::uint32_t, std::uint32_t> IdsIn(std::uint32_t language) {
        // A multimap keeps a resource that occurs twice. Entries of one type stay in file order,
        // and == compares them in that order, so order within a type counts.
        std::multimap<std::uint32_t, std::uint32_t> seen;
        for (const ResEntry& e : entries) {
            if (e.language != language) continue;
            if (e.type.isNumber) {
                // The resource compiler numbers the single icon images itself. The groups stand
                // for them here.
                if (e.type.number != RtIcon) seen.emplace(e.type.number, e.name.number);
            } else {
                seen.emplace(0, e.name.number);
            }
        }
        return seen;
    }

    static inline std::vector<ResEntry> entries;
    static inline std::string error;
};

TEST_F(CompiledScript, HoldsEveryResourceUnderItsNumberInJapanese) {
    // A misspelt id macro would turn into a string name; none may.
    for (const ResEntry& e : entries) {
        EXPECT_TRUE(e.name.isNumber) << "resource with a string name";
        if (!e.type.isNumber) EXPECT_TRUE(e.type.text == u"WAVE") << "only the sounds have a named type";
    }
    // Strings are stored in blocks of sixteen under the number id / 16 + 1, so 103 is in block 7,
    // 230 in block 15 and 256 in block 17.
    const std::multimap<std::uint32_t, std::uint32_t> seen = IdsIn(Japanese);
    // clang-format off
    const std::multimap<std::uint32_t, std::uint32_t> want = {
        {RtBitmap, 135}, {RtBitmap, 136}, {RtBitmap, 137}, {RtBitmap, 138},
        {0, 132}, {0, 133}, {0, 134},
        {RtGroupIcon, 107}, {RtGroupIcon, 108},
        {RtMenu, 109}, {RtAccelerator, 109},
        {RtString, 103 / 16 + 1}, {RtString, 200 / 16 + 1}, {RtString, 220 / 16 + 1}, {RtString, 230 / 16 + 1},
        {RtString, 240 / 16 + 1}, {RtString, 256 / 16 + 1},
        {RtDialog, 129}, {RtDialog, 130},
    };
    // clang-format on
    EXPECT_EQ(seen, want);
}

TEST_F(CompiledScript, BitmapsAndSoundsAreTheCommittedFiles) {
    // The English block has its own panel sheets; the tiles are the same in both.
    struct Bitmap {
        std::uint32_t id, language;
        const char* file;
    };
    const Bitmap bitmaps[] = {{135, Japanese, "mini_panel.bmp"},   {136, Japanese, "mini_tiles.bmp"},
                              {137, Japanese, "large_panel.bmp"},  {138, Japanese, "large_tiles.bmp"},
                              {135, English, "mini_panel_en.bmp"}, {137, English, "large_panel_en.bmp"}};
    for (const auto& [id, language, file] : bitmaps) {
        const ResEntry* e = Find(RtBitmap, id, language);
        ASSERT_NE(e, nullptr) << id << " in language " << std::hex << language;
        const Bytes bmp = ReadBytes(ResDir() + "/" + file);
        // An unreadable file gives no bytes and stops here, before the 14-byte skip below would
        // run past the end.
        ASSERT_GT(bmp.size(), 14u);
        // A bitmap resource is the file without its 14-byte file header.
        EXPECT_TRUE(e->data == Bytes(bmp.begin() + 14, bmp.end())) << file;
    }
    const std::pair<std::uint32_t, const char*> waves[] = {
        {132, "loop.wav"}, {133, "game_over.wav"}, {134, "clear.wav"}};
    for (const auto& [id, file] : waves) {
        const ResEntry* e = FindWave(id);
        ASSERT_NE(e, nullptr) << id;
        // Unlike a bitmap, a sound is embedded as the whole file, header included.
        EXPECT_TRUE(e->data == ReadBytes(ResDir() + "/" + file)) << file;
    }
}

// A popup has children and keeps id 0, because the template stores no id for it. A separator has
// id 0 and an empty text.
struct MenuItem {
    std::uint32_t flags = 0, id = 0;
    std::string text;  // Shift-JIS
    std::vector<MenuItem> children;
};

// Reads one level of the menu, up to the item with the end flag. A popup's items follow straight
// after its text, so the recursive call reads them and leaves the offset at the popup's next
// sibling. Items are not padded, so nothing is aligned here. The caller starts behind the 4-byte
// menu header.
std::vector<MenuItem> ParseMenuItems(const Bytes& b, size_t& at) {
    std::vector<MenuItem> items;
    for (;;) {
        MenuItem item;
        item.flags = U16(b, at);
        at += 2;
        // MF_POPUP. Such an item has no id word, and reading one would put everything after it out
        // of step.
        const bool popup = item.flags & 0x10;
        if (!popup) {
            item.id = U16(b, at);
            at += 2;
        }
        item.text = Utf16ToCp932(ReadUtf16z(b, at));
        if (popup) item.children = ParseMenuItems(b, at);
        items.push_back(item);
        // Checked only after the children are read: the last popup of the bar has both flags,
        // 0x90, and its items still follow.
        if (item.flags & 0x80) return items;  // MF_END
    }
}

struct WantItem {
    const char* text;  // UTF-8; nullptr for a separator
    std::uint32_t id;
};

// Compares one level, the items of a single popup. A failed ASSERT leaves only this helper, so the
// test goes on to the next menu.
void ExpectItems(const std::vector<MenuItem>& got, const std::vector<WantItem>& want, const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        const MenuItem& g = got[i];
        // These two flags are taken out because the end flag has its own check below and a
        // separator is known by its missing text and id. Any bit left over changes how the item
        // looks or acts.
        const std::uint32_t otherFlags = g.flags & ~0x80u & ~0x800u;  // end, separator
        EXPECT_EQ(otherFlags, 0u) << where << " item " << i << ": checked, greyed or disabled";
        EXPECT_EQ((g.flags & 0x80) != 0, i + 1 == want.size()) << where << " item " << i << ": end flag";
        if (!want[i].text) {
            EXPECT_EQ(g.id, 0u) << where << " item " << i << " is a separator";
            EXPECT_EQ(g.text, "") << where << " item " << i << " is a separator";
            continue;
        }
        const std::string sjis = Utf8ToCp932(want[i].text);
        // The conversion gives an empty string for a text with no CP932 form, so this catches a
        // slip in the expected table itself.
        ASSERT_FALSE(sjis.empty());
        // Compared in hex so that a failure shows the differing bytes, which raw CP932 would not
        // show on a UTF-8 terminal.
        EXPECT_EQ(Hex(g.text), Hex(sjis)) << where << " item " << i << ": " << want[i].text;
        EXPECT_EQ(g.id, want[i].id) << where << " item " << i << ": " << want[i].text;
    }
}

TEST_F(CompiledScript, MenuItemsInOrderWithTheirCommands) {
    const ResEntry* e = Find(RtMenu, 109);
    ASSERT_NE(e, nullptr);
    // The header is two words, version and extra header size. MENUEX has version 1 and another
    // item layout, so both must be 0 before items are read from offset 4.
    ASSERT_EQ(U16(e->data, 0), 0u) << "plain MENU template";
    ASSERT_EQ(U16(e->data, 2), 0u);
    size_t at = 4;
    const std::vector<MenuItem> bar = ParseMenuItems(e->data, at);
    // A misplaced end flag would stop the parser early or send it past the items, and the offset
    // would not land here.
    EXPECT_EQ(at, e->data.size()) << "nothing after the menu";
    ASSERT_EQ(bar.size(), 3u);
    const char* titles[3] = {"ﾌｧｲﾙ(&F)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"};
    for (int i = 0; i < 3; ++i) {
        // The end flag is masked out because the last title carries it.
        EXPECT_EQ(bar[i].flags & ~0x80u, 0x10u) << "menu bar entry " << i << " is a plain popup";
        EXPECT_EQ(Hex(bar[i].text), Hex(Utf8ToCp932(titles[i]))) << titles[i];
    }
    ExpectItems(bar[0].children,
                {{"新しいｹﾞｰﾑ(&N)", 32771},
                 {"一手戻す(&U)", 32772},
                 {nullptr, 0},
                 {"ﾋﾝﾄ(&H)", 32773},
                 {"解けるか調べる", 32783},
                 {nullptr, 0},
                 {"ﾊｲｽｺｱ", 32774},
                 {nullptr, 0},
                 {"番号で配る(&D)...", 32810},
                 {"今日の盤面(&Y)", 32811},
                 {nullptr, 0},
                 {"終了(&Q)", 105}},
                "File");
    ExpectItems(bar[1].children,
                {{"ｸﾞﾗﾋﾞﾃｨﾓｰﾄﾞ(&G)", 32775},
                 {"解ける盤面だけ配る", 32784},
                 {nullptr, 0},
                 {"簡単ﾓｰﾄﾞ(&E)", 32777},
                 {"通常ﾓｰﾄﾞ(&N)", 32778},
                 {nullptr, 0},
                 {"ｻｳﾝﾄﾞｵﾝ(&O)", 32779},
                 {"ｻｳﾝﾄﾞｵﾌ(&F)", 32780},
                 {nullptr, 0},
                 {"みにﾓｰﾄﾞ(&M)", 32781},
                 {"みにじゃないﾓｰﾄﾞ(&L)", 32782}},
                "Options");
    ExpectItems(bar[2].children, {{"ﾊﾞｰｼﾞｮﾝ(&A) ...", 32776}, {"統計(&S)...", 32812}}, "Help");
}

TEST_F(CompiledScript, MenuKatakanaAreHalfWidthBytes) {
    // The expected texts above go through iconv; these are spelt out byte by
    // byte, so a full-width katakana slipping into both would still show.
    const ResEntry* e = Find(RtMenu, 109);
    ASSERT_NE(e, nullptr);
    size_t at = 4;
    const std::vector<MenuItem> bar = ParseMenuItems(e->data, at);
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(Hex(bar[0].text), Hex("\xCC\xA7\xB2\xD9(&F)"));
    // Separators count as items, so index 6 is the high score entry.
    ASSERT_GE(bar[0].children.size(), 7u);
    EXPECT_EQ(Hex(bar[0].children[6].text), Hex("\xCA\xB2\xBD\xBA\xB1"));
    ASSERT_GE(bar[1].children.size(), 11u);
    // Six hiragana at two bytes each, then four single bytes, the voiced mark of the last kana
    // being a byte of its own.
    EXPECT_EQ(Hex(bar[1].children[10].text),
              Hex("\x82\xDD\x82\xC9\x82\xB6\x82\xE1\x82\xC8\x82\xA2\xD3\xB0\xC4\xDE(&L)"));
}

TEST_F(CompiledScript, AcceleratorsAreAltCharacterKeysForTheAboutKey) {
    const ResEntry* e = Find(RtAccelerator, 109);
    ASSERT_NE(e, nullptr);
    // Each entry is 8 bytes: flags, key, command and a padding word that is not compared.
    ASSERT_EQ(e->data.size(), 16u) << "two entries";
    // fVirt: FALT (0x10) without FVIRTKEY (0x01); the last entry carries 0x80.
    EXPECT_EQ(U16(e->data, 0), 0x10u);
    EXPECT_EQ(U16(e->data, 2), static_cast<std::uint32_t>('?'));
    EXPECT_EQ(U16(e->data, 4), 104u);
    EXPECT_EQ(U16(e->data, 8), 0x90u);
    // These entries match characters, not virtual keys, so '?' and '/' need one each for the same
    // command.
    EXPECT_EQ(U16(e->data, 10), static_cast<std::uint32_t>('/'));
    EXPECT_EQ(U16(e->data, 12), 104u);
}

/* The non-empty strings of the block of sixteen that holds `id`, as Shift-JIS. */
std::map<int, std::string> StringBlock(const ResEntry& e, int id) {
    size_t at = 0;
    std::map<int, std::string> strings;
    // A block has sixteen slots, each a length word and that many units without a NUL. An unused
    // slot is a single 0 word, so the slot's place gives the id: for 230 the block starts at 224
    // and i is 6. The id passed in only numbers the results; the caller must have picked the
    // matching block.
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t n = U16(e.data, at);
        at += 2;
        std::u16string s;
        for (std::uint32_t k = 0; k < n; ++k, at += 2) s.push_back(static_cast<char16_t>(U16(e.data, at)));
        if (n) strings[(id / 16) * 16 + i] = Utf16ToCp932(s);
    }
    return strings;
}

TEST_F(CompiledScript, TitleAndClassStrings) {
    const ResEntry* e = Find(RtString, 103 / 16 + 1);
    ASSERT_NE(e, nullptr);
    // Both ids lie in the block 96 to 111. Since whole maps are compared, another non-empty string
    // there would fail too.
    const std::map<int, std::string> want = {{103, "Pailoom"}, {109, "Pailoom"}};
    EXPECT_EQ(StringBlock(*e, 103), want);
}

TEST_F(CompiledScript, SolverAnswerStrings) {
    // 224-239: the solver command's caption and answers.
    const ResEntry* e = Find(RtString, 230 / 16 + 1);
    ASSERT_NE(e, nullptr);
    const std::pair<int, const char*> texts[] = {
        {230, "解けるか調べる"},
        {231, "まだ解けます"},
        {232, "もう解けません。解ける盤面まで%d手戻しますか?"},
        {233, "もう解けません"},
        {234, "この盤面は最初から解けません"},
        {235, "時間内に調べきれませんでした"},
    };
    std::map<int, std::string> want;
    for (const auto& [id, text] : texts) want[id] = Utf8ToCp932(text);
    EXPECT_EQ(StringBlock(*e, 230), want);
}

TEST_F(CompiledScript, NameEntryDialog) {
    const ResEntry* e = Find(RtDialog, 129);
    ASSERT_NE(e, nullptr);
    const Bytes& d = e->data;
    // DIALOGEX starts with version 1 and 0xFFFF, which reads as this value, and places its fields
    // elsewhere. It is ruled out before the fixed offsets below are used.
    ASSERT_NE(U32(d, 0), 0xFFFF0001u) << "a plain DIALOG template";
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT
    EXPECT_EQ(U32(d, 0), 0x80000000u | 0x00C00000u | 0x00080000u | 0x80u | 0x800u | 0x40u);
    EXPECT_EQ(U32(d, 4), 0u) << "extended style";
    ASSERT_EQ(U16(d, 8), 4u) << "controls";
    // Width and height in dialog units. The position words at 10 and 12 are not compared here.
    EXPECT_EQ(U16(d, 14), 113u);
    EXPECT_EQ(U16(d, 16), 45u);
    // The fixed header ends at 18. Menu, class, caption, point size and font follow with varying
    // lengths, so from here they can only be read in order.
    size_t at = 18;
    EXPECT_EQ(U16(d, at), 0u) << "no menu";
    at += 2;
    EXPECT_EQ(U16(d, at), 0u) << "default class";
    at += 2;
    EXPECT_EQ(Utf16ToCp932(ReadUtf16z(d, at)), "High Score");
    // Point size and font are present only because the style includes DS_SETFONT.
    EXPECT_EQ(U16(d, at), 9u) << "point size";
    at += 2;
    EXPECT_EQ(Hex(Utf16ToCp932(ReadUtf16z(d, at))), Hex(Utf8ToCp932("ＭＳ Ｐゴシック")));

    struct WantControl {
        // The ordinals are Windows' predefined classes: 0x80 button, 0x81 edit, 0x82 static.
        std::uint32_t style, id, classOrdinal;
        const char* text;
        int x, y, w, h;
    };
    const std::uint32_t ChildVisible = 0x40000000u | 0x10000000u, TabStop = 0x00010000u;
    // Ids 1 and 2 are IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape. Ids
    // are 16 bits in a plain template, so the label's 0xFFFF is -1.
    const WantControl want[4] = {
        {ChildVisible | TabStop | 0x1u /*BS_DEFPUSHBUTTON*/, 1, 0x80, "OK", 79, 7, 26, 14},
        {ChildVisible | TabStop | 0x0u /*BS_PUSHBUTTON*/, 2, 0x80, "ｷｬﾝｾﾙ", 79, 24, 26, 14},
        {ChildVisible | 0x00020000u /*WS_GROUP*/ | 0x0u /*SS_LEFT*/ | 0x200u /*SS_CENTERIMAGE*/, 0xFFFF, 0x82,
         "名前を入力してください", 7, 7, 70, 12},
        {ChildVisible | 0x00800000u /*WS_BORDER*/ | TabStop | 0x80u /*ES_AUTOHSCROLL*/, 1000, 0x81, "", 13, 23, 64, 15},
    };
    for (int i = 0; i < 4; ++i) {
        // Each control starts on a 4-byte boundary, while the text and data word before it may end
        // halfway between two.
        at = (at + 3) & ~size_t(3);
        EXPECT_EQ(U32(d, at), want[i].style) << "control " << i;
        EXPECT_EQ(U32(d, at + 4), 0u) << "control " << i;
        EXPECT_EQ(U16(d, at + 8), static_cast<std::uint32_t>(want[i].x)) << "control " << i;
        EXPECT_EQ(U16(d, at + 10), static_cast<std::uint32_t>(want[i].y)) << "control " << i;
        EXPECT_EQ(U16(d, at + 12), static_cast<std::uint32_t>(want[i].w)) << "control " << i;
        EXPECT_EQ(U16(d, at + 14), static_cast<std::uint32_t>(want[i].h)) << "control " << i;
        EXPECT_EQ(U16(d, at + 16), want[i].id) << "control " << i;
        at += 18;
        // 0xFFFF announces a class number in the next word. A class given as text would have
        // another length, and the step of 4 below would be wrong.
        ASSERT_EQ(U16(d, at), 0xFFFFu) << "control " << i << " has a predefined class";
        EXPECT_EQ(U16(d, at + 2), want[i].classOrdinal) << "control " << i;
        at += 4;
        EXPECT_EQ(Hex(Utf16ToCp932(ReadUtf16z(d, at))), Hex(Utf8ToCp932(want[i].text))) << "control " << i;
        EXPECT_EQ(U16(d, at), 0u) << "control " << i << ": no creation data";
        at += 2;
    }
}

/* The parts of a plain DIALOG template that do not depend on the
   language: styles, size, and each control's style, place, id and class. */
struct DialogShape {
    std::vector<std::uint32_t> numbers;
    std::vector<std::string> texts;  // caption, font, then each control's text
};

// Expects the form NameEntryDialog checks: a plain template with a font, one word each for menu
// and class, predefined control classes and no creation data. Any other form would put the offsets
// out of step.
DialogShape ShapeOf(const Bytes& d) {
    DialogShape shape;
    // Nine words: both styles, the control count, position and size.
    for (size_t at = 0; at < 18; at += 2) shape.numbers.push_back(U16(d, at));
    size_t at = 18;
    shape.numbers.push_back(U16(d, at));      // menu
    shape.numbers.push_back(U16(d, at + 2));  // class
    at += 4;
    shape.texts.push_back(Utf16ToCp932(ReadUtf16z(d, at)));
    at += 2;  // point size: each language's font has its own
    shape.texts.push_back(Utf16ToCp932(ReadUtf16z(d, at)));
    for (std::uint32_t i = 0, count = U16(d, 8); i < count; ++i) {
        at = (at + 3) & ~size_t(3);
        // Eleven words: 18 bytes of style, place, size and id, then 4 for the class number.
        for (size_t k = 0; k < 22; k += 2) shape.numbers.push_back(U16(d, at + k));
        at += 22;
        shape.texts.push_back(Utf16ToCp932(ReadUtf16z(d, at)));
        shape.numbers.push_back(U16(d, at));
        at += 2;
    }
    return shape;
}

/* The letter after "&" in a menu text, lower case; 0 when there is none. */
char AccessKey(const std::string& text) {
    // A byte search is enough in CP932, because the second byte of a character is never as low as
    // '&'. "ﾌｧｲﾙ(&F)" gives 'f'.
    const size_t amp = text.find('&');
    if (amp == std::string::npos || amp + 1 >= text.size()) return 0;
    const char c = text[amp + 1];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/* Compares a menu tree item by item with the Japanese one: the same flags,
   commands, access keys and nesting. */
void ExpectSameTree(const std::vector<MenuItem>& got, const std::vector<MenuItem>& japanese, const std::string& where) {
    ASSERT_EQ(got.size(), japanese.size()) << where;
    // A fresh set for each level, as an access key has to be unique only within its own menu.
    std::set<char> keys;
    for (size_t i = 0; i < got.size(); ++i) {
        const std::string at = where + " item " + std::to_string(i) + " (" + got[i].text + ")";
        // The flags include popup and end, so equal flags also mean the levels are built alike.
        EXPECT_EQ(got[i].flags, japanese[i].flags) << at;
        EXPECT_EQ(got[i].id, japanese[i].id) << at;
        const char key = AccessKey(got[i].text);
        EXPECT_EQ(key, AccessKey(japanese[i].text)) << at;
        if (key != 0) EXPECT_TRUE(keys.insert(key).second) << at << ": a second item with the access key " << key;
        // An item without children passes two empty lists, which ends the recursion.
        ExpectSameTree(got[i].children, japanese[i].children, at);
    }
}

// Starts behind the 4-byte header, for callers that do not need to know where the menu ends.
std::vector<MenuItem> MenuIn(const ResEntry& e) {
    size_t at = 4;
    return ParseMenuItems(e.data, at);
}

/* Every block's own code and name, by language, as the shells read them. */
std::map<std::uint32_t, std::pair<std::string, std::string>> OwnNames(const std::vector<ResEntry>& entries) {
    std::map<std::uint32_t, std::pair<std::string, std::string>> names;
    for (const ResEntry& e : entries) {
        // Strings 240 and 241, the code and the name, are both in block 16. A language without
        // that block gets no entry at all, while one with the block but without a string gets ""
        // for it.
        if (!e.type.isNumber || e.type.number != RtString || e.name.number != 240 / 16 + 1) continue;
        const std::map<int, std::string> strings = StringBlock(e, 240);
        const auto code = strings.find(240), name = strings.find(241);
        names[e.language] = {code == strings.end() ? "" : code->second, name == strings.end() ? "" : name->second};
    }
    return names;
}

TEST_F(CompiledScript, EveryBlockNamesItsOwnLanguageAndHasTheMenu) {
    std::set<std::uint32_t> blocks;
    // The languages come from the output itself, so a new block is checked without a change here.
    // Every entry counts: one stray resource in another language makes a block and must then have
    // the menu and the names.
    for (const ResEntry& e : entries) blocks.insert(e.language);
    const auto names = OwnNames(entries);
    std::set<std::string> codes;
    for (std::uint32_t block : blocks) {
        EXPECT_NE(Find(RtMenu, 109, block), nullptr) << std::hex << block << ": the shells list the menu's blocks";
        // names.at() below throws for a missing language, so this has to hold first.
        ASSERT_EQ(names.count(block), 1u) << std::hex << block;
        const auto& [code, name] = names.at(block);
        EXPECT_FALSE(code.empty() || name.empty()) << std::hex << block;
        EXPECT_TRUE(codes.insert(code).second) << code << ": two blocks kept under one code";
        for (char c : code) EXPECT_TRUE(c >= 'a' && c <= 'z') << code << ": a code is lower-case letters";
    }
    const std::pair<std::string, std::string> japanese{"ja", Utf8ToCp932("日本語")}, english{"en", "English"};
    EXPECT_EQ(names.at(Japanese), japanese);
    EXPECT_EQ(names.at(English), english);
}

TEST_F(CompiledScript, EveryBlockHasTheJapaneseIdsMenuTreeAcceleratorsAndDialog) {
    const std::multimap<std::uint32_t, std::uint32_t> japanese = IdsIn(Japanese);
    std::multimap<std::uint32_t, std::uint32_t> texts;  // what every block must hold
    for (const auto& [type, name] : japanese)
        if (type == RtMenu || type == RtAccelerator || type == RtString || type == RtDialog) texts.emplace(type, name);
    const ResEntry* japaneseMenu = Find(RtMenu, 109);
    ASSERT_NE(japaneseMenu, nullptr);
    std::set<std::uint32_t> blocks;
    for (const ResEntry& e : entries) blocks.insert(e.language);
    for (const std::uint32_t langId : blocks) {
        if (langId == Japanese) continue;
        const std::string where = OwnNames(entries)[langId].first;
        // The texts, and nothing but the panel sheets besides: tiles, sounds
        // and icons are the Japanese block's for every language.
        std::multimap<std::uint32_t, std::uint32_t> own = IdsIn(langId), rest;
        // The panel sheets may be present or not. A tile bitmap, a sound or an icon group would
        // stay in rest and fail the comparison below.
        for (const auto& [type, name] : own)
            if (!(type == RtBitmap && (name == 135 || name == 137))) rest.emplace(type, name);
        EXPECT_EQ(rest, texts) << where;

        const ResEntry* menu = Find(RtMenu, 109, langId);
        ASSERT_NE(menu, nullptr) << where;
        ExpectSameTree(MenuIn(*menu), MenuIn(*japaneseMenu), where + " menu");

        const ResEntry* keys = Find(RtAccelerator, 109, langId);
        ASSERT_NE(keys, nullptr) << where;
        // Accelerators hold no wording, so they must agree byte for byte.
        EXPECT_TRUE(keys->data == Find(RtAccelerator, 109)->data) << where << " accelerators";

        const ResEntry* dialog = Find(RtDialog, 129, langId);
        ASSERT_NE(dialog, nullptr) << where;
        const DialogShape shape = ShapeOf(dialog->data), japaneseShape = ShapeOf(Find(RtDialog, 129)->data);
        EXPECT_EQ(shape.numbers, japaneseShape.numbers) << where << " dialog";
        // Only the number of texts is compared, as their wording belongs to each language.
        EXPECT_EQ(shape.texts.size(), japaneseShape.texts.size()) << where << " dialog";

        for (const auto& [type, block] : texts) {
            if (type != RtString) continue;
            const ResEntry* strings = Find(RtString, block, langId);
            ASSERT_NE(strings, nullptr) << where << " string block " << block;
            // Turns a block number back into its first id: block 7 gives 96.
            const auto mine = StringBlock(*strings, static_cast<int>(block - 1) * 16);
            const auto theirs = StringBlock(*Find(RtString, block), static_cast<int>(block - 1) * 16);
            // The loop below moves two iterators but tests only one for the end, so the sizes must
            // agree first.
            ASSERT_EQ(mine.size(), theirs.size()) << where << " string block " << block;
            for (auto m = mine.begin(), t = theirs.begin(); m != mine.end(); ++m, ++t) {
                EXPECT_EQ(m->first, t->first) << where;
                // The shell formats a number into the one %d where there is one.
                EXPECT_EQ(m->second.find("%d") != std::string::npos, t->second.find("%d") != std::string::npos)
                    << where << " string " << m->first << ": " << m->second;
                // First and last '%' at the same place means there is at most one; without any,
                // both searches give npos.
                EXPECT_EQ(m->second.find('%'), m->second.rfind('%')) << where << " string " << m->first;
            }
        }
    }
}

TEST_F(CompiledScript, IconGroupsHoldSixteenColourImages) {
    const std::pair<std::uint32_t, std::vector<int>> groups[] = {{107, {32, 16}}, {108, {16}}};
    for (const auto& [id, sizes] : groups) {
        const ResEntry* e = Find(RtGroupIcon, id);
        ASSERT_NE(e, nullptr) << id;
        ASSERT_EQ(U16(e->data, 2), 1u) << "icon, not cursor";
        ASSERT_EQ(U16(e->data, 4), sizes.size()) << id;
        for (size_t i = 0; i < sizes.size(); ++i) {
            // The group has a 6-byte header and 14 bytes for each image, so the second image
            // starts at 20.
            const size_t at = 6 + 14 * i;
            EXPECT_EQ(e->data.at(at), sizes[i]) << id;
            EXPECT_EQ(e->data.at(at + 1), sizes[i]) << id;
            EXPECT_EQ(U16(e->data, at + 6), 4u) << id << ": bits per pixel";
            // The last word of a group entry is the number of the RtIcon resource that holds the
            // image.
            const ResEntry* image = Find(RtIcon, U16(e->data, at + 12));
            ASSERT_NE(image, nullptr) << id;
            EXPECT_EQ(image->data.size(), U32(e->data, at + 8));
            // The stored height counts the colour rows and the mask rows together, so the real
            // size is passed in to decode the colour half alone.
            const Bmp dib = DecodeDib(image->data, 0, sizes[i]);
            EXPECT_EQ(dib.width, sizes[i]);
            EXPECT_EQ(dib.bitCount, 4u);
            EXPECT_EQ(dib.headerHeight, 2 * sizes[i]) << "colour and mask halves";
            // Rows are padded to 4 bytes. At size 32 the colour rows take 16 bytes each, 512 in
            // all, and the mask rows 4 each, 128 in all. With the 40-byte header and sixteen
            // 4-byte palette entries that makes 744.
            const size_t xorBytes = ((sizes[i] * 4 + 31) / 32) * 4 * sizes[i];
            const size_t andBytes = ((sizes[i] + 31) / 32) * 4 * sizes[i];
            EXPECT_EQ(image->data.size(), 40 + 64 + xorBytes + andBytes) << id;
            // A picture, not a blank: at least four colours in it.
            std::set<int> colours(dib.pixels.begin(), dib.pixels.end());
            EXPECT_GE(colours.size(), 4u) << id;
        }
    }
}

}  // namespace
