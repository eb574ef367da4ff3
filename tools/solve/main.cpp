// pailoom-solve: whether the program's deal for a seed, or a board given as a
// picture, can be emptied, and how. See usage below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/solver.h"
#include "tools/solve/board_picture.h"

namespace {

const char Usage[] =
    "usage: pailoom-solve easy|normal SEED [--gravity] [--budget-ms N]\n"
    "       pailoom-solve --board FILE [--gravity] [--budget-ms N]\n";

int BadArguments(const std::string& why) {
    std::fprintf(stderr, "pailoom-solve: %s\n%s", why.c_str(), Usage);
    return 2;
}

/* A whole decimal number from 0 to `limit`, nothing else. */
std::optional<unsigned long long> Number(const std::string& text, unsigned long long limit) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > limit) return std::nullopt;
    return value;
}

/* The picture in a file: rows joined by '/' or on lines of their own. */
std::optional<Snapshot> ReadBoard(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    std::string picture = text.str();
    while (!picture.empty() && (picture.back() == '\n' || picture.back() == '\r' || picture.back() == ' '))
        picture.pop_back();
    for (char& c : picture)
        if (c == '\n') c = '/';
    picture.erase(std::remove(picture.begin(), picture.end(), '\r'), picture.end());
    return ParseBoardPicture(picture);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Snapshot> board;
    bool gravity = false;
    SolveBudget budget;
    int next = 1;
    if (argc < 3) return BadArguments("too few arguments");
    const std::string first = argv[next++];
    if (first == "--board") {
        board = ReadBoard(argv[next++]);
        if (!board) return BadArguments(std::string("no board picture in ") + argv[next - 1]);
    } else if (first == "easy" || first == "normal") {
        const std::optional<unsigned long long> seed = Number(argv[next++], 0xFFFFFFFFull);
        if (!seed) return BadArguments(std::string("not a seed: ") + argv[next - 1]);
        Game game;
        game.difficulty = first == "easy" ? ID_OPTION_EASY : ID_OPTION_NORMAL;
        game.NewDealWithSeed(static_cast<std::uint32_t>(*seed));
        board = game.cells;
    } else {
        return BadArguments("unknown difficulty: " + first);
    }
    while (next < argc) {
        const std::string option = argv[next++];
        if (option == "--gravity") {
            gravity = true;
        } else if (option == "--budget-ms" && next < argc) {
            const std::optional<unsigned long long> ms = Number(argv[next++], 86400000ull);
            if (!ms || *ms == 0) return BadArguments(std::string("not a budget: ") + argv[next - 1]);
            budget.maxMilliseconds = static_cast<std::int64_t>(*ms);
        } else {
            return BadArguments("unknown option: " + option);
        }
    }

    const auto start = std::chrono::steady_clock::now();
    const SolveResult result = SolveBoard(*board, gravity, budget);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    switch (result.answer) {
    case SolveAnswer::Clearable:
        std::printf("clearable\n");
        for (const Removal& r : result.removals)
            std::printf("%d,%d %d,%d\n", r.first.column, r.first.row, r.second.column, r.second.row);
        break;
    case SolveAnswer::Unclearable:
        std::printf("unclearable\n");
        break;
    case SolveAnswer::Undecided:
        std::printf("undecided\n");
        break;
    }
    std::printf("positions %lld, %.3f ms\n", static_cast<long long>(result.positions), ms);
    return 0;
}
