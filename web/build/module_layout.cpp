// Writes the module's layout for the page (module_layout.js): every number
// and text that crosses between the module and the page's JavaScript, taken
// from the C++ itself. Built by the same compiler for the same target as the module and
// run under node by the build, so the offsets are the module's own; a field
// or an enumerator added, moved or renamed in C++ changes the JavaScript
// with no edit to it.
// Usage: node module_layout.js OUT_JS (the built program)
#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

#include "scores/score_file.h"
#include "session/session.h"
#include "session/statistics.h"
#include "session/solvability.h"
#include "web/shell/page_abi.h"
#include "web/shell/page_game.h"

namespace {

/* "tilesLeft" or "GameOver" as the page writes it: TILES_LEFT, GAME_OVER. */
std::string Upper(const char* name) {
    std::string out;
    for (const char* c = name; *c != 0; ++c) {
        if (*c >= 'A' && *c <= 'Z' && c != name) out += '_';
        out += (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
    }
    return out;
}

// Every enumerator by its own name. The switches have no default and this
// file is built with -Werror=switch, so an enumerator added in C++ and not
// named here stops the build.
#define NAME(E, n) \
    case E::n:     \
        return #n;
const char* NameOf(Cue v) {
    switch (v) { NAME(Cue, Loop) NAME(Cue, GameOver) NAME(Cue, Clear) }
    return nullptr;
}
const char* NameOf(SolverAsk v) {
    switch (v) { NAME(SolverAsk, Nothing) NAME(SolverAsk, Board) NAME(SolverAsk, Deal) }
    return nullptr;
}
const char* NameOf(SolvabilityVerdict v) {
    switch (v) {
        NAME(SolvabilityVerdict, Clearable)
        NAME(SolvabilityVerdict, LostEarlier)
        NAME(SolvabilityVerdict, DealUnclearable)
        NAME(SolvabilityVerdict, NothingToUndo)
        NAME(SolvabilityVerdict, Undecided)
    }
    return nullptr;
}
const char* NameOf(PageSheet v) {
    switch (v) {
        NAME(PageSheet, MiniPanel)
        NAME(PageSheet, MiniTiles)
        NAME(PageSheet, LargePanel)
        NAME(PageSheet, LargeTiles)
    }
    return nullptr;
}
const char* NameOf(RecordAnswer v) {
    switch (v) { NAME(RecordAnswer, Missing) NAME(RecordAnswer, Unusable) }
    return nullptr;
}
#undef NAME

std::string out;

template <typename E>
void Enum(const char* name, const char* comment) {
    out += std::string("\n/* ") + comment + " */\nexport const " + name + " = Object.freeze({";
    const char* sep = " ";
    for (int i = -8; i < 256; ++i) {
        if (const char* n = NameOf(static_cast<E>(i))) {
            out += sep + Upper(n) + ": " + std::to_string(i);
            sep = ", ";
        }
    }
    out += " });\n";
}

/* One object of byte offsets (or word places), BYTES its size. */
struct Fields {
    Fields(const char* name, const char* comment, std::size_t bytes) {
        out += std::string("\n/* ") + comment + " */\nexport const " + name +
               " = Object.freeze({\n  BYTES: " + std::to_string(bytes);
    }
    void Add(const char* field, std::size_t at) { out += ",\n  " + Upper(field) + ": " + std::to_string(at); }
    ~Fields() { out += ",\n});\n"; }
};

#define FIELD(S, f) fields.Add(#f, offsetof(S, f))
#define WORD(f) fields.Add(#f, offsetof(PageFrame, f) / sizeof(std::int32_t)), ++words

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: node module_layout.js OUT_JS\n");
        return 2;
    }
    out =
        "// Generated at build time by web/build/module_layout.cpp from the module's own\n"
        "// headers (web/shell/page_abi.h, page_game.h, session/, scores/). Edit\n"
        "// those, not this file.\n";
    Enum<Cue>("Cue", "The sounds the module asks for (Cue, session/session.h).");
    Enum<SolverAsk>("Ask", "The searches the module asks the solver's worker for (SolverAsk).");
    Enum<SolvabilityVerdict>("Verdict", "The solver's verdicts (SolvabilityVerdict, session/solvability.h).");
    Enum<PageSheet>("Sheet", "The sheets pw_load_sheet takes (PageSheet, web/shell/page_abi.h).");
    Enum<RecordAnswer>("RecordAnswer", "What the page's record length call answers besides a length (RecordAnswer).");
    {
        // Every word of PageFrame is named: one left out stops the build.
        Fields fields("Frame", "The 32-bit words of PageFrame by place; BYTES its size.", sizeof(PageFrame));
        std::size_t words = 0;
        WORD(pixels), WORD(width), WORD(height), WORD(clockChanged), WORD(difficulty), WORD(sound);
        WORD(sizeMode), WORD(gravity), WORD(ended), WORD(waitingForName), WORD(tilesLeft), WORD(language);
        WORD(solvableOnly), WORD(asking);
        if (words * sizeof(std::int32_t) != sizeof(PageFrame)) {
            std::fprintf(stderr, "module_layout: PageFrame has %zu bytes, %zu words named\n", sizeof(PageFrame), words);
            return 1;
        }
    }
    {
        Fields fields("Question", "Byte offsets in SolverQuestion (web/shell/page_game.h).", sizeof(SolverQuestion));
        FIELD(SolverQuestion, ask);
        FIELD(SolverQuestion, difficulty);
        FIELD(SolverQuestion, gravity);
        FIELD(SolverQuestion, seed);
        FIELD(SolverQuestion, tilesLeft);
        FIELD(SolverQuestion, historyCount);
        FIELD(SolverQuestion, budgetMs);
        FIELD(SolverQuestion, cells);
        FIELD(SolverQuestion, history);
    }
    {
        Fields fields("Reply", "Byte offsets in SolverReply (web/shell/page_game.h).", sizeof(SolverReply));
        FIELD(SolverReply, verdict);
        FIELD(SolverReply, first);
        FIELD(SolverReply, second);
        FIELD(SolverReply, undoSteps);
        FIELD(SolverReply, seed);
    }
    {
        Fields fields("Record",
                      "The record's bytes (scores/score_file.h): where each option's little-endian word lies.",
                      ScoreFileSize);
        fields.Add("difficulty", ScoreDifficultyAt);
        fields.Add("sound", ScoreSoundAt);
        fields.Add("sizeMode", ScoreSizeModeAt);
    }
    out += "\n/* The key the page keeps the record under: the file's own name. */\n";
    out += std::string("export const RECORD_KEY = '") + (ScoreFileName + 1) + "';\n";
    out += "\n/* The keys of each setting's statistics, in SettingIndex's order (StatisticsNames). */\n";
    out += "export const STATISTICS_NAMES = Object.freeze([";
    for (int i = 0; i < StatisticsSettings; ++i) out += std::string(i ? ", '" : "'") + StatisticsNames[i] + "'";
    out += "]);\n";

    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fputs(out.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "module_layout: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
