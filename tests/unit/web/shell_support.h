// Doubles for the page game's two outlets: a host that writes down what
// the page was asked to do, and a record kept in memory whose storage can
// be missing, unusable or full.
#pragma once

#include <string>
#include <vector>

#include "res/resource.h"

#include "web/shell/record_store.h"
#include "web/shell/page_game.h"

struct LoggingHost : PageGameHost {
    std::vector<std::string> log;
    std::string lastTable;
    std::string lastPrevious;
    std::vector<int> cueDelaysMs;
    void PlayCue(Cue cue, int delayMs) override {
        cueDelaysMs.push_back(delayMs);
        log.push_back(cue == Cue::Loop ? "cue loop" : cue == Cue::GameOver ? "cue game over" : "cue clear");
    }
    void StopSound() override { log.push_back("stop"); }
    void AskName(const ShownName& previous) override {
        lastPrevious = previous.text;
        log.push_back("ask name");
    }
    /* The boxes by what they say: game over, clear, the solver's answers by
       their text id, any other by its ids. */
    void ShowBox(const Box& box) override {
        std::string entry;
        if (box.textId == IDS_GAME_OVER_TEXT && box.captionId == IDS_GAME_OVER_CAPTION)
            entry = "box game over";
        else if (box.textId == IDS_CLEAR_TEXT && box.captionId == IDS_CLEAR_CAPTION)
            entry = "box clear";
        else if (box.captionId == IDS_SOLVE_CAPTION)
            entry = "box solver " + std::to_string(box.textId);
        else
            entry = "box " + std::to_string(box.textId) + " " + std::to_string(box.captionId);
        if (box.buttons == BoxButtons::YesNo) entry += " yes/no " + std::to_string(box.number);
        log.push_back(entry);
    }
    void ShowTable(const char* text, std::size_t length, int captionId) override {
        lastTable.assign(text, length);
        log.push_back(captionId == IDS_TABLE_CAPTION ? "table" : "table " + std::to_string(captionId));
    }
    void KeepSolvableOnly(bool on) override { log.push_back(on ? "keep solvable only on" : "keep solvable only off"); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
};

struct MemoryBackend : RecordBackend {
    bool present = false;
    bool readable = true;  // false: every load fails (disabled storage)
    bool writable = true;  // false: every save is refused (disabled or full)
    std::vector<std::uint8_t> bytes;
    int saves = 0;
    Found Load(std::vector<std::uint8_t>& out) override {
        if (!readable) return Found::Unusable;
        if (!present) return Found::Missing;
        out = bytes;
        return Found::Present;
    }
    bool Save(const std::vector<std::uint8_t>& in) override {
        if (!writable) return false;
        ++saves;
        bytes = in;
        present = true;
        return true;
    }
};
