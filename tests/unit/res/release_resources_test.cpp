// The version block and the manifest, compiled from release.rc with the
// MinGW resource compiler and read back: the numbers and texts Windows shows
// under Properties, and what the manifest asks of Windows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/unit/res/res_files.h"

namespace {

constexpr std::uint32_t Japanese = 0x0411, English = 0x0409, RtVersion = 16, RtManifest = 24;

// Lays each unit out low byte first whatever the host's byte order, so the name UTF-16LE holds and
// no byte order mark is needed. U+724C goes in as 4C 72 and comes out as E7 89 8C.
std::string Utf16ToUtf8(const std::u16string& s) {
    std::string bytes;
    for (char16_t c : s) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return Convert(bytes, "UTF-16LE", "UTF-8");
}

/* One node of a VS_VERSIONINFO tree: its key, its value (text for wType 1,
   bytes otherwise) and its children. */
struct VersionNode {
    std::string key;
    Bytes value;
    std::string text;
    std::vector<VersionNode> children;
    // Looks at direct children only, so a deeper node takes one call for each level. The pointer
    // aims into this node's vector and lasts no longer than the tree.
    const VersionNode* Child(const std::string& k) const {
        for (const VersionNode& c : children)
            if (c.key == k) return &c;
        return nullptr;
    }
};

// A node is three 16-bit fields (total length, value length, type), then the key, the value and
// the children. Value and children start on 4-byte boundaries, counted here from the start of b,
// which is why callers pass a whole block and offset 0. A child has the same layout, so the
// function calls itself.
VersionNode ParseVersionNode(const Bytes& b, size_t at) {
    VersionNode node;
    // The length covers header, key, value and children, so it also bounds the child loop.
    const size_t end = at + U16(b, at);
    const std::uint32_t valueLength = U16(b, at + 2), type = U16(b, at + 4);
    size_t p = at + 6;
    node.key = Utf16ToUtf8(ReadUtf16z(b, p));
    // Rounds up to a multiple of 4. The root's key has 15 letters and a NUL, 32 bytes, so p goes
    // from 38 to 40.
    p = (p + 3) & ~size_t(3);
    if (type == 1) {  // text: the length counts UTF-16 units, the NUL included
        // The read moves its offset to wherever the NUL is. It works on a copy, so that p advances
        // by the declared length instead.
        size_t q = p;
        if (valueLength) node.text = Utf16ToUtf8(ReadUtf16z(b, q));
        p += valueLength * 2;
    } else {
        node.value.assign(b.begin() + p, b.begin() + p + valueLength);
        p += valueLength;
    }
    p = (p + 3) & ~size_t(3);
    // A child needs at least its 6-byte header, so a few bytes of padding at the end are not taken
    // for one.
    while (p + 6 <= end) {
        const size_t length = U16(b, p);
        // With a length of 0, p would stay where it is and the loop would never end.
        if (length == 0) break;
        node.children.push_back(ParseVersionNode(b, p));
        // A child's length leaves out the padding behind it: one at 92 with length 62 ends at 154,
        // and the next starts at 156.
        p = (p + length + 3) & ~size_t(3);
    }
    return node;
}

/* VERSION as the player sees it ("0.20") and as its two numbers. */
struct Version {
    std::string text;
    std::uint32_t major = 0, minor = 0;
};

// Reads the first line only. A missing file leaves the text empty, and a line of another form
// leaves both numbers at 0. The minor part is a whole number, not a fraction: "0.20" gives 0 and
// 20.
Version ReadVersion() {
    std::ifstream in(PAILOOM_VERSION_FILE);
    Version v;
    std::getline(in, v.text);
    std::smatch m;
    if (std::regex_match(v.text, m, std::regex("([0-9]+)\\.([0-9]+)"))) {
        v.major = std::stoul(m[1]);
        v.minor = std::stoul(m[2]);
    }
    return v;
}

// The members are static because the suite's setup runs before a test object exists, and one
// compiler run then serves all the tests.
class ReleaseScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        version = ReadVersion();
        const std::string windres = PAILOOM_WINDRES;
        // CMake's find commands leave a value ending in NOTFOUND when they find nothing, so that
        // counts as no compiler, like an empty path.
        if (windres.empty() || windres.find("NOTFOUND") != std::string::npos) {
            error = "x86_64-w64-mingw32-windres was not found when the tests were configured";
            return;
        }
        // The process id keeps test processes that run side by side from writing over each other's
        // output.
        const std::string out = ::testing::TempDir() + "pailoom_release_test_" + std::to_string(getpid()) + ".res";
        // The quotes keep paths with spaces whole in the shell, and 2>&1 puts the compiler's
        // messages in with the test's own output.
        const std::string cmd = "'" + windres + "' -DPAILOOM_VERSION_MAJOR=" + std::to_string(version.major) +
                                " -DPAILOOM_VERSION_MINOR=" + std::to_string(version.minor) + " -I '" +
                                PAILOOM_RES_DIR + "' -I '" + PAILOOM_MANIFEST_DIR + "' -O res -i '" +
                                PAILOOM_RES_DIR "/release.rc' -o '" + out + "' 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            error = "windres failed: " + cmd;
            return;
        }
        entries = ParseRes(ReadBytes(out));
        std::remove(out.c_str());
    }
    // A fatal failure here makes GoogleTest skip the test's body, so the bodies run only after a
    // successful compile.
    void SetUp() override {
        ASSERT_FALSE(version.text.empty()) << "no VERSION at " << PAILOOM_VERSION_FILE;
        ASSERT_TRUE(error.empty()) << error;
    }
    // Ignores name and language and returns the first match. That is enough because the first
    // fixture test pins the script to one entry of each type.
    static const ResEntry* Find(std::uint32_t type) {
        for (const ResEntry& e : entries)
            if (e.type.isNumber && e.type.number == type) return &e;
        return nullptr;
    }
    // Gives an empty string when there is no manifest, so a comparison with expected text fails
    // instead of reading through null.
    static std::string Manifest() {
        const ResEntry* e = Find(RtManifest);
        return e ? std::string(e->data.begin(), e->data.end()) : std::string();
    }

    static inline Version version;
    static inline std::vector<ResEntry> entries;
    static inline std::string error;
};

// Uses no fixture, so it gives a result even where windres is missing. An empty text fails too, as
// the pattern needs digits on both sides of the dot.
TEST(VersionFile, IsMajorDotMinor) {
    const Version v = ReadVersion();
    EXPECT_TRUE(std::regex_match(v.text, std::regex("[0-9]+\\.[0-9]+"))) << "'" << v.text << "'";
}

TEST_F(ReleaseScript, HoldsOneVersionBlockAndTheProcessManifestInJapanese) {
    ASSERT_EQ(entries.size(), 2u);
    for (std::uint32_t type : {RtVersion, RtManifest}) {
        const ResEntry* e = Find(type);
        ASSERT_NE(e, nullptr) << "type " << type;
        // Windows reads the process manifest and the version block under number 1.
        EXPECT_TRUE(e->name.isNumber && e->name.number == 1) << "type " << type;
        EXPECT_EQ(e->language, Japanese) << "type " << type;
    }
    EXPECT_TRUE(Find(RtManifest)->data == ReadBytes(std::string(PAILOOM_MANIFEST_DIR) + "/pailoom.manifest"));
}

/* One number throughout: the manifest is its template with VERSION's two
   numbers put in, and names the program at that version. */
TEST_F(ReleaseScript, ManifestCarriesTheVersionOfTheVersionFile) {
    // The substitution is repeated here from the template, so a generated manifest holding another
    // version's numbers would differ even though the resource equals that file.
    const Bytes raw = ReadBytes(std::string(PAILOOM_RES_DIR) + "/pailoom.manifest.in");
    std::string made(raw.begin(), raw.end());
    for (const auto& [field, value] :
         {std::pair<std::string, std::uint32_t>{"@PAILOOM_VERSION_MAJOR@", version.major},
          std::pair<std::string, std::uint32_t>{"@PAILOOM_VERSION_MINOR@", version.minor}}) {
        // Replaces the first occurrence only. A field used twice in the template would stay in the
        // expected text and fail the comparison.
        const std::size_t at = made.find(field);
        ASSERT_NE(at, std::string::npos) << field << " is not in the template";
        made.replace(at, field.size(), std::to_string(value));
    }
    EXPECT_EQ(Manifest(), made);
    // Assembly versions have four parts, so 0.20 becomes 0.20.0.0.
    const std::string own = "<assemblyIdentity type=\"win32\" name=\"Pailoom\" version=\"" +
                            std::to_string(version.major) + "." + std::to_string(version.minor) + ".0.0\"";
    EXPECT_NE(Manifest().find(own), std::string::npos) << own;
}

TEST_F(ReleaseScript, FixedInfoCarriesTheVersionOfTheVersionFile) {
    const VersionNode root = ParseVersionNode(Find(RtVersion)->data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    const Bytes& f = root.value;
    // Thirteen 32-bit fields. The reads below use fixed offsets and throw past the end, so the
    // size must hold first.
    ASSERT_EQ(f.size(), 52u) << "VS_FIXEDFILEINFO";
    EXPECT_EQ(U32(f, 0), 0xFEEF04BDu) << "signature";
    // Major goes in the high 16 bits: 0.20 gives 0x00000014 and 1.5 gives 0x00010005.
    const std::uint32_t ms = (version.major << 16) | version.minor;
    EXPECT_EQ(U32(f, 8), ms) << "file version, high";
    EXPECT_EQ(U32(f, 12), 0u) << "file version, low";
    EXPECT_EQ(U32(f, 16), ms) << "product version, high";
    EXPECT_EQ(U32(f, 20), 0u) << "product version, low";
    EXPECT_EQ(U32(f, 28), 0u) << "flags: no debug, pre-release or patched build";
    EXPECT_EQ(U32(f, 32), 0x40004u) << "VOS_NT_WINDOWS32";
    EXPECT_EQ(U32(f, 36), 1u) << "VFT_APP";
}

/* A table for each language, in UTF-16 (code page 1200), and the
   translation list naming both, English first. */
TEST_F(ReleaseScript, StringsNameTheProgramInEnglishAndJapanese) {
    const VersionNode root = ParseVersionNode(Find(RtVersion)->data, 0);
    const VersionNode* strings = root.Child("StringFileInfo");
    ASSERT_NE(strings, nullptr);
    const VersionNode* vars = root.Child("VarFileInfo");
    ASSERT_NE(vars, nullptr);
    const VersionNode* translation = vars->Child("Translation");
    ASSERT_NE(translation, nullptr);
    // Two pairs of language and code page, 16 bits each.
    ASSERT_EQ(translation->value.size(), 8u);
    EXPECT_EQ(U16(translation->value, 0), English);
    EXPECT_EQ(U16(translation->value, 2), 1200u);
    EXPECT_EQ(U16(translation->value, 4), Japanese);
    EXPECT_EQ(U16(translation->value, 6), 1200u);

    struct Table {
        // Language, then code page, in four hex digits each: 0x0409 and 0x04B0, which is 1200,
        // make 040904B0.
        const char* key;
        const char* description;
    };
    // Read through the script's code page: mojibake here means it was lost.
    const Table tables[] = {{"040904B0", "Pailoom tile-pairing puzzle"}, {"041104B0", "Pailoom 牌合わせパズル"}};
    EXPECT_EQ(strings->children.size(), 2u);
    for (const Table& t : tables) {
        const VersionNode* table = strings->Child(t.key);
        ASSERT_NE(table, nullptr) << t.key;
        // Whole maps are compared, so an extra string fails as surely as a missing one, and their
        // order in the block does not matter.
        const std::map<std::string, std::string> want = {
            {"ProductName", "Pailoom"},          {"InternalName", "Pailoom"},
            {"OriginalFilename", "Pailoom.exe"}, {"FileVersion", version.text},
            {"ProductVersion", version.text},    {"FileDescription", t.description},
            {"CompanyName", "Pailoom authors"},  {"LegalCopyright", "Copyright (C) 2026 Pailoom authors, MIT License"},
        };
        std::map<std::string, std::string> got;
        for (const VersionNode& v : table->children) got[v.key] = v.text;
        EXPECT_EQ(got, want) << t.key;
    }
}

/* The element names of a small XML document in document order, or an error
   when a tag is not closed in the order it was opened. */
std::vector<std::string> ElementsOf(const std::string& xml, std::string& problem) {
    std::vector<std::string> names, open;
    // The middle part is lazy so that the slash of an empty element lands in the third group and
    // not among the attributes.
    const std::regex tag(R"(<(/?)([A-Za-z][\w:.-]*)[^<>]*?(/?)>)");
    // Comments go first, as a tag inside one would count as an element. [\s\S] also matches line
    // breaks, which a dot would not.
    std::string stripped = std::regex_replace(xml, std::regex(R"(<\?[^>]*\?>|<!--[\s\S]*?-->)"), "");
    for (std::sregex_iterator it(stripped.begin(), stripped.end(), tag), end; it != end; ++it) {
        const std::string closing = (*it)[1], name = (*it)[2], empty = (*it)[3];
        if (closing.empty()) {
            names.push_back(name);
            if (empty.empty()) open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            problem = "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
            return names;
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) problem = "<" + open.back() + "> is never closed";
    return names;
}

TEST_F(ReleaseScript, ManifestIsWellFormedWithOneRootAssembly) {
    std::string problem;
    const auto names = ElementsOf(Manifest(), problem);
    EXPECT_EQ(problem, "");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "assembly");
    EXPECT_EQ(std::count(names.begin(), names.end(), "assembly"), 1);
}

// Works on the text, so attribute order counts, and so does spacing wherever a pattern does not
// allow for it.
TEST_F(ReleaseScript, ManifestDeclaresWhatWindowsMustNotGuess) {
    const std::string m = Manifest();
    struct Case {
        const char* what;
        const char* pattern;
        // False means the pattern must occur nowhere in the manifest, its comments included.
        bool present;
    };
    // clang-format off
    const Case cases[] = {
        {"runs as the invoker", R"(<requestedExecutionLevel\s+level="asInvoker"\s+uiAccess="false"\s*/>)", true},
        {"never asks for elevation", R"(requireAdministrator|highestAvailable)", false},
        {"Windows 10 and 11", R"(<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>)", true},
        {"Windows 8.1", R"(<supportedOS Id="\{1f676c76-80e1-4239-95bb-83d0f6d0da78\}"/>)", true},
        {"Windows 8", R"(<supportedOS Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"/>)", true},
        {"Windows 7", R"(<supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"/>)", true},
        {"Windows Vista", R"(<supportedOS Id="\{e2011457-1546-43c5-a5fe-008deee3d3f0\}"/>)", true},
        // The program scales its frame by whole factors itself.
        {"per-monitor aware, system aware before 8.1", R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)", true},
        {"per-monitor v2 first, Windows 10 and later", R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>)", true},
        {"never left to Windows' stretching", R"(unaware|>false</dpiAware>)", false},
        // The boxes and the name dialog in the system's theme.
        {"version 6 common controls", R"(<dependency>\s*<dependentAssembly>\s*<assemblyIdentity type="win32" name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0" processorArchitecture="\*" publicKeyToken="6595b64144ccf1df" language="\*"/>\s*</dependentAssembly>\s*</dependency>)", true},
        {"for 64-bit Windows", R"(<assemblyIdentity[^>]*processorArchitecture="amd64")", true},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(std::regex_search(m, std::regex(c.pattern)), c.present) << c.what;
}

}  // namespace
