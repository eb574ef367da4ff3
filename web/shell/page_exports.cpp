// The functions the page calls: one PageGame whose host and record storage
// are the page's JavaScript (web/page/bridge.js, the only script that calls
// in here). Everything the player sees is composed here; once per frame the
// page calls pw_frame and reads back one PageFrame. The solver's worker runs
// a second instance of this module and calls only pw_solve.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "res/resource.h"
#include "tools/resgen/sounds.h"
#include "view/pixels.h"
#include "web/shell/page_abi.h"
#include "web/shell/page_game.h"

// clang-format off
EM_JS(void, page_play_cue, (int cue, int delayMs), { Module.page.playCue(cue, delayMs); });
EM_JS(void, page_stop_sound, (), { Module.page.stopSound(); });
EM_JS(void, page_box, (int textId, int captionId, int yesNo, int number), { Module.page.box(textId, captionId, yesNo, number); });
EM_JS(void, page_ask_name, (const char* text), { Module.page.askName(text); });
EM_JS(void, page_table, (const char* text, int length, int captionId), { Module.page.table(text, length, captionId); });
EM_JS(void, page_keep_solvable_only, (int on), { Module.page.keepSolvableOnly(on); });
EM_JS(void, page_ask_deal_number, (double shown), { Module.page.askDealNumber(shown); });
EM_JS(void, page_show_statistics, (), { Module.page.showStatistics(); });
EM_JS(void, page_keep_statistics, (int setting, const char* text), { Module.page.keepStatistics(setting, UTF8ToString(text)); });
EM_JS(int, page_record_length, (), { return Module.page.recordLength(); });
EM_JS(void, page_record_copy, (std::uint8_t* into), { Module.page.recordCopy(into); });
EM_JS(int, page_record_save, (const std::uint8_t* bytes, int length), { return Module.page.recordSave(bytes, length); });
EM_JS(int, page_game_length, (), { return Module.page.gameLength(); });
EM_JS(void, page_game_copy, (std::uint8_t* into), { Module.page.gameCopy(into); });
EM_JS(void, page_game_save, (const std::uint8_t* bytes, int length), { Module.page.gameSave(bytes, length); });
EM_JS(void, page_game_remove, (), { Module.page.gameRemove(); });
// clang-format on

namespace {

class PageHost : public PageGameHost {
public:
    void PlayCue(Cue cue, int delayMs) override { page_play_cue(static_cast<int>(cue), delayMs); }
    void StopSound() override { page_stop_sound(); }
    void ShowBox(const Box& box) override {
        page_box(box.textId, box.captionId, box.buttons == BoxButtons::YesNo ? 1 : 0, box.number);
    }
    void AskName(const ShownName& previous) override { page_ask_name(previous.text); }
    void ShowTable(const char* text, std::size_t length, int captionId) override {
        page_table(text, static_cast<int>(length), captionId);
    }
    void KeepSolvableOnly(bool on) override { page_keep_solvable_only(on ? 1 : 0); }
    void AskDealNumber(std::uint32_t shown) override { page_ask_deal_number(static_cast<double>(shown)); }
    void ShowStatistics() override { page_show_statistics(); }
    void KeepStatistics(int setting, const std::string& text) override { page_keep_statistics(setting, text.c_str()); }
};

// The page keeps the record in local storage; -1 means no record, -2 storage
// that cannot be read (or a value that is not a record).
class PageBackend : public RecordBackend {
public:
    Found Load(std::vector<std::uint8_t>& bytes) override {
        const int length = page_record_length();
        if (length == static_cast<int>(RecordAnswer::Missing)) return Found::Missing;
        if (length < 0) return Found::Unusable;
        bytes.assign(static_cast<std::size_t>(length), 0);
        if (length > 0) page_record_copy(bytes.data());
        return Found::Present;
    }
    bool Save(const std::vector<std::uint8_t>& bytes) override {
        return page_record_save(bytes.data(), static_cast<int>(bytes.size())) != 0;
    }
};

// The game in progress under its own key in local storage (web/page/resume.js):
// -1 when none is kept or storage cannot be read.
class PageGameStore : public GameStore {
public:
    std::optional<std::vector<std::uint8_t>> Read() override {
        const int length = page_game_length();
        if (length < 0) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        if (length > 0) page_game_copy(bytes.data());
        return bytes;
    }
    void Write(const std::vector<std::uint8_t>& bytes) override {
        page_game_save(bytes.data(), static_cast<int>(bytes.size()));
    }
    void Remove() override { page_game_remove(); }
};

SheetSet sheets;
PageGameStore gameStore;
PageHost host;
PageBackend backend;
PageGame* shell = nullptr;
std::vector<std::uint8_t> rgba;
PageFrame frame;
ScoreSettings stored{};
SolverReply reply;
std::vector<std::uint8_t> wave;
std::string text;  // the last text answered, valid until the next call

PixelImage* SheetAt(int index) {
    switch (static_cast<PageSheet>(index)) {
    case PageSheet::MiniPanel:
        return &sheets.miniPanel;
    case PageSheet::MiniTiles:
        return &sheets.miniTiles;
    case PageSheet::LargePanel:
        return &sheets.largePanel;
    case PageSheet::LargeTiles:
        return &sheets.largeTiles;
    }
    return nullptr;
}

/* Options are kept as soon as they change, so a closed browser or a
   discarded tab loses none. */
int Kept(bool repaint) {
    shell->KeepGame();
    if (!shell->Ended() && !(shell->Saved() == stored)) {
        shell->Leave();
        stored = shell->Saved();
    }
    return repaint ? 1 : 0;
}

const std::uint8_t* ToRgba(const PixelImage& image) {
    rgba.resize(image.pixels.size() * 4);
    std::uint8_t* out = rgba.data();
    for (std::uint32_t pixel : image.pixels) {
        *out++ = static_cast<std::uint8_t>(pixel >> 16);
        *out++ = static_cast<std::uint8_t>(pixel >> 8);
        *out++ = static_cast<std::uint8_t>(pixel);
        *out++ = 0xFF;
    }
    return rgba.data();
}

}  // namespace

extern "C" {

/* A PageSheet from BMP bytes. */
EMSCRIPTEN_KEEPALIVE int pw_load_sheet(int index, const std::uint8_t* bytes, int length) {
    PixelImage* sheet = SheetAt(index);
    return sheet != nullptr && length > 0 && DecodeBmp(bytes, static_cast<std::size_t>(length), *sheet);
}

/* The start and the start again after Quit, in the language the menu
   command `languageId` chooses among the catalogue's `languageCount` (the
   page decides which); the size it reads from the record is in the next
   frame (and in pw_size_mode before any). */
EMSCRIPTEN_KEEPALIVE void pw_start(int languageId, int languageCount) {
    const std::size_t count = languageCount > 0 ? static_cast<std::size_t>(languageCount) : 0;
    if (shell == nullptr) {
        shell = new PageGame(host, backend, sheets, count);
        shell->SetGameStore(&gameStore);
    }
    if (const std::optional<Language> language = LanguageOfCommand(count, languageId)) shell->SetLanguage(*language);
    shell->Start();
    stored = shell->Saved();
}

EMSCRIPTEN_KEEPALIVE int pw_size_mode() { return shell->CurrentGame().sizeMode; }

/* One frame at `nowMs`: the clock advanced, then a frame composed when the
   clock moved or `repaint` asks for one (an input changed the board). */
EMSCRIPTEN_KEEPALIVE const PageFrame* pw_frame(double nowMs, int repaint) {
    const bool moved = shell->Tick(nowMs);
    frame.clockChanged = moved ? 1 : 0;
    frame.pixels = 0;
    if ((moved || repaint != 0) && !shell->Ended() && !shell->HoldsDeal()) {
        const PixelImage& image = shell->Paint(nowMs);
        // The first paint may put its deal on hold instead of showing it.
        if (!shell->HoldsDeal())
            frame.pixels = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(ToRgba(image)));
    }
    const Game& game = shell->CurrentGame();
    frame.width = shell->ClientWidth();
    frame.height = shell->ClientHeight();
    frame.difficulty = game.difficulty;
    frame.sound = game.sound;
    frame.sizeMode = game.sizeMode;
    frame.gravity = game.gravityOn;
    frame.ended = shell->Ended() ? 1 : 0;
    frame.waitingForName = shell->WaitingForName() ? 1 : 0;
    frame.tilesLeft = game.tilesLeft;
    frame.language = CommandOfLanguage(shell->CurrentLanguage());
    frame.solvableOnly = shell->SolvableOnly() ? 1 : 0;
    frame.asking = shell->Asking() != nullptr ? shell->Asking()->ask : 0;
    shell->KeepGame();
    return &frame;
}

EMSCRIPTEN_KEEPALIVE int pw_click(int x, int y) { return Kept(shell->Click(x, y)); }

/* An OK box closed; true when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_box_closed() { return Kept(shell->BoxClosed()); }

/* The page hidden (1) or shown again (0) at `nowMs`: the clock stands while hidden. */
EMSCRIPTEN_KEEPALIVE void pw_hidden(int hidden, double nowMs) { shell->SetHidden(hidden != 0, nowMs); }

/* A board key, CursorKey's order (left, right, up, down, act, drop); true
   when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_key(int key) {
    if (key < 0 || key > static_cast<int>(CursorKey::Drop)) return 0;
    return shell->Key(static_cast<CursorKey>(key));
}

/* A menu command as the player chose it: its question first where the
   session asks one (a box; Yes comes back as pw_yes). True when a repaint
   follows. */
EMSCRIPTEN_KEEPALIVE int pw_choose(int id) { return Kept(shell->Choose(id)); }

/* Yes to the last Yes/No box; true when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_yes() { return Kept(shell->Yes()); }

EMSCRIPTEN_KEEPALIVE void pw_name(const std::uint8_t* typed, int length, int accepted) {
    shell->NameEntered(typed, static_cast<std::size_t>(length), accepted != 0);
}

/* Only clearable deals, as the page keeps the choice; from the next deal on. */
EMSCRIPTEN_KEEPALIVE void pw_set_solvable_only(int on) { shell->SetSolvableOnly(on != 0); }

/* The question for the worker (pw_question_size bytes), or 0. */
EMSCRIPTEN_KEEPALIVE const SolverQuestion* pw_question() { return shell->Asking(); }
EMSCRIPTEN_KEEPALIVE int pw_question_size() { return static_cast<int>(sizeof(SolverQuestion)); }

/* The worker's answer to the question asked; true when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_answer(const SolverReply* answer) { return Kept(shell->Answered(*answer)); }

/* The worker could not answer the question asked; true when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_search_failed() { return shell->SearchFailed(); }

/* The worker's one call: the search for a question copied into this
   instance; the reply is valid until the next call. */
EMSCRIPTEN_KEEPALIVE const SolverReply* pw_solve(const SolverQuestion* question) {
    reply = AnswerQuestion(*question);
    return &reply;
}

/* The WAVE file of a Cue (pw_wave_size bytes, valid until the next call),
   made by the generator's own synthesiser: the bytes of its file in res/. */
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pw_wave(int cue) {
    switch (static_cast<Cue>(cue)) {
    case Cue::Loop:
        wave = EncodeWave8(LoopTune(), SampleRate);
        break;
    case Cue::GameOver:
        wave = EncodeWave8(GameOverCue(), SampleRate);
        break;
    case Cue::Clear:
        wave = EncodeWave8(ClearCue(), SampleRate);
        break;
    default:
        wave.clear();
    }
    return wave.data();
}
EMSCRIPTEN_KEEPALIVE int pw_wave_size() { return static_cast<int>(wave.size()); }

/* The page is hidden or left: the options are stored, as at the program's exit. */
EMSCRIPTEN_KEEPALIVE void pw_leave() {
    shell->KeepGame(true);
    shell->Leave();
}

/* The address naming the deal in play ("#normal-42"). */
EMSCRIPTEN_KEEPALIVE const char* pw_deal_address() {
    text = shell->DealAddress();
    return text.c_str();
}

/* A deal address opened: -1 when it names none, else true when a repaint
   follows (a game in progress is asked about first, Yes by pw_yes). */
EMSCRIPTEN_KEEPALIVE int pw_open_deal(const char* fragment) {
    const int opened = shell->OpenDealAddress(fragment);
    return opened < 0 ? opened : Kept(opened != 0);
}

/* The deal number box's text (UTF-8); true when a repaint follows. */
EMSCRIPTEN_KEEPALIVE int pw_deal_number(const char* typed) { return Kept(shell->TypedDealNumber(typed)); }

/* The statistics table in the page's words: the row pattern, the four
   settings' names and the closing line, each ended by a newline. */
EMSCRIPTEN_KEEPALIVE const char* pw_statistics_text(const char* words) {
    StatisticsWords parts;
    std::string* into[] = {&parts.row,         &parts.settings[0], &parts.settings[1],
                           &parts.settings[2], &parts.settings[3], &parts.closing};
    std::string_view rest = words;
    for (std::string* part : into) {
        const std::size_t end = rest.find('\n');
        *part = std::string(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    text = shell->StatisticsText(parts);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void pw_reset_statistics() { shell->ResetStatistics(); }

/* The kept statistics, read at the start: the four settings' texts in
   StatisticsNames' order, each ended by a newline (empty when none is
   kept); a damaged one starts its setting again. */
EMSCRIPTEN_KEEPALIVE void pw_load_statistics(const char* kept) {
    std::string_view rest = kept;
    std::string texts[StatisticsSettings];
    for (std::string& one : texts) {
        const std::size_t end = rest.find('\n');
        one = std::string(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    shell->LoadStatistics([&texts](const char* name) -> std::optional<std::string> {
        for (int setting = 0; setting < StatisticsSettings; ++setting)
            if (std::string_view(name) == StatisticsNames[setting]) return texts[setting];
        return std::nullopt;
    });
}

}  // extern "C"
