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
    void PlayCue(Cue cue) override {
        log.push_back(cue == Cue::Loop ? "cue loop" : cue == Cue::GameOver ? "cue game over" : "cue clear");
    }
    void StopSound() override { log.push_back("stop"); }
    void ShowNotice(Notice notice) override {
        log.push_back(notice == Notice::GameOver ? "box game over" : "box clear");
    }
    void AskName(const ShownName& previous) override {
        lastPrevious = previous.text;
        log.push_back("ask name");
    }
    void ShowBox(const Box& box) override {
        if (box.captionId != IDS_SOLVE_CAPTION) {
            PageGameHost::ShowBox(box);
            return;
        }
        std::string entry = "box solver " + std::to_string(box.textId);
        if (box.buttons == BoxButtons::YesNo) entry += " yes/no " + std::to_string(box.number);
        log.push_back(entry);
    }
    void ShowTable(const char* text, std::size_t length) override {
        lastTable.assign(text, length);
        log.push_back("table");
    }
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
