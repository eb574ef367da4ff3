// pailoom-solve: whether the program's deal for a seed, or a board given as a
// picture, can be emptied, and how. See usage below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/solver.h"
#include "tools/solve/board_picture.h"

namespace {

const char Usage[] =
    "usage: pailoom-solve easy|normal SEED [--gravity] [--budget-ms N]\n"
    "       pailoom-solve easy|normal SEED --show-board\n"
    "       pailoom-solve --board FILE [--gravity] [--budget-ms N]\n";

// Reports to stderr and hands back the exit status, so main can return the call directly.
int BadArguments(const std::string& why) {
    std::fprintf(stderr, "pailoom-solve: %s\n%s", why.c_str(), Usage);
    return 2;
}

/* A whole decimal number from 0 to `limit`, nothing else. */
std::optional<unsigned long long> Number(const std::string& text, unsigned long long limit) {
    // Checking for digits first matters because strtoull would also accept leading spaces and a
    // sign. Twenty digits can still exceed 64 bits; strtoull then yields the largest value, which
    // the limits used here reject.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > limit) return std::nullopt;
    return value;
}

/* The picture in a file: rows joined by '/' or on lines of their own.
   Nothing, and `why` says what is wrong and where, for a file that is not
   there, not a regular file, unreadable, empty, or no picture. */
std::optional<Snapshot> ReadBoard(const std::string& path, std::string& why) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        why = path + " cannot be read: " + (error ? error.message() : "no such file");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = path + " is not a file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream read;
    if (!file || !(read << file.rdbuf()) || file.bad()) {
        // An empty file fails the copy too: told apart below.
        if (file && std::filesystem::file_size(path, error) == 0 && !error) {
            why = path + " is empty";
            return std::nullopt;
        }
        why = path + " cannot be read";
        return std::nullopt;
    }
    std::string text = read.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0 || text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
        why = path + ", line 1: begins with a byte-order mark; save the picture as plain ASCII";
        return std::nullopt;
    }
    // Line ends and spaces at the end are no rows.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.empty()) {
        why = path + " holds no board picture";
        return std::nullopt;
    }
    // The file's lines, each without its line end; where each starts in the picture.
    std::string picture;
    std::vector<std::size_t> lineStarts;
    std::size_t from = 0;
    while (from <= text.size()) {  // the last line has no line end
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!lineStarts.empty()) picture += '/';
        lineStarts.push_back(picture.size());
        picture += line;
        from = end + 1;
    }
    PictureProblem problem;
    std::optional<Snapshot> board = ParseBoardPicture(picture, &problem);
    if (!board) {
        const std::size_t line =
            std::upper_bound(lineStarts.begin(), lineStarts.end(), problem.at) - lineStarts.begin();
        const std::size_t column = problem.at - lineStarts[line - 1] + 1;
        why = path + ", line " + std::to_string(line) + ", character " + std::to_string(column) + ": " + problem.what;
        return std::nullopt;
    }
    if (const std::optional<std::string> never = WhyNoDealMakes(*board)) {
        why = path + " is not a board a deal can make: " + *never;
        return std::nullopt;
    }
    return board;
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
        std::string why;
        board = ReadBoard(argv[next++], why);
        if (!board) return BadArguments(why);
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
        if (option == "--show-board" && first != "--board") {
            // The deal's board as a picture, the one a deal number names in both shells.
            std::printf("%s\n", BoardPictureOf(*board).c_str());
            return 0;
        }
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
