// The WebAssembly side of the page: one PageGame whose host and record
// storage are the page's JavaScript (web/page/shell.js), and the calls the
// page makes into it. Everything the player sees is composed here.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "view/pixels.h"
#include "web/page_game.h"

// clang-format off
EM_JS(void, page_play_cue, (int cue), { Module.page.playCue(cue); });
EM_JS(void, page_stop_sound, (), { Module.page.stopSound(); });
EM_JS(void, page_notice, (int notice), { Module.page.notice(notice); });
EM_JS(void, page_ask_name, (const char* text), { Module.page.askName(text); });
EM_JS(void, page_table, (const char* text, int length), { Module.page.table(text, length); });
EM_JS(int, page_record_length, (), { return Module.page.recordLength(); });
EM_JS(void, page_record_copy, (std::uint8_t* into), { Module.page.recordCopy(into); });
EM_JS(int, page_record_save, (const std::uint8_t* bytes, int length), { return Module.page.recordSave(bytes, length); });
// clang-format on

namespace {

class PageHost : public PageGameHost {
public:
    void PlayCue(Cue cue) override { page_play_cue(static_cast<int>(cue)); }
    void StopSound() override { page_stop_sound(); }
    void ShowNotice(Notice notice) override { page_notice(static_cast<int>(notice)); }
    void AskName(const ShownName& previous) override { page_ask_name(previous.text); }
    void ShowTable(const char* text, std::size_t length) override { page_table(text, static_cast<int>(length)); }
};

// The page keeps the record in local storage; -1 means no record, -2 storage
// that cannot be read (or a value that is not a record).
class PageBackend : public RecordBackend {
public:
    Found Load(std::vector<std::uint8_t>& bytes) override {
        const int length = page_record_length();
        if (length == -1) return Found::Missing;
        if (length < 0) return Found::Unusable;
        bytes.assign(static_cast<std::size_t>(length), 0);
        if (length > 0) page_record_copy(bytes.data());
        return Found::Present;
    }
    bool Save(const std::vector<std::uint8_t>& bytes) override {
        return page_record_save(bytes.data(), static_cast<int>(bytes.size())) != 0;
    }
};

SheetSet sheets;
PageHost host;
PageBackend backend;
PageGame* shell = nullptr;
std::vector<std::uint8_t> rgba;

PixelImage* SheetAt(int index) {
    PixelImage* all[] = {&sheets.miniPanel, &sheets.miniTiles, &sheets.largePanel, &sheets.largeTiles};
    return index >= 0 && index < 4 ? all[index] : nullptr;
}

}  // namespace

extern "C" {

/* Sheet 0-3 (mini panel, mini tiles, large panel, large tiles) from BMP bytes. */
EMSCRIPTEN_KEEPALIVE int pw_load_sheet(int index, const std::uint8_t* bytes, int length) {
    PixelImage* sheet = SheetAt(index);
    return sheet != nullptr && length > 0 && DecodeBmp(bytes, static_cast<std::size_t>(length), *sheet);
}

EMSCRIPTEN_KEEPALIVE void pw_start() {
    if (shell == nullptr) shell = new PageGame(host, backend, sheets);
    shell->Start();
}

/* Composes a frame and gives it as RGBA bytes of pw_width() x pw_height(). */
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pw_paint(double nowMs) {
    const PixelImage& frame = shell->Paint(nowMs);
    rgba.resize(frame.pixels.size() * 4);
    std::uint8_t* out = rgba.data();
    for (std::uint32_t pixel : frame.pixels) {
        *out++ = static_cast<std::uint8_t>(pixel >> 16);
        *out++ = static_cast<std::uint8_t>(pixel >> 8);
        *out++ = static_cast<std::uint8_t>(pixel);
        *out++ = 0xFF;
    }
    return rgba.data();
}

EMSCRIPTEN_KEEPALIVE int pw_frame_width() { return shell->ClientWidth(); }
EMSCRIPTEN_KEEPALIVE int pw_frame_height() { return shell->ClientHeight(); }
EMSCRIPTEN_KEEPALIVE int pw_tick(double nowMs) { return shell->Tick(nowMs); }
EMSCRIPTEN_KEEPALIVE int pw_click(int x, int y) { return shell->Click(x, y); }
EMSCRIPTEN_KEEPALIVE int pw_command(int id) { return shell->Command(id); }
EMSCRIPTEN_KEEPALIVE void pw_name(const std::uint8_t* typed, int length, int accepted) {
    shell->NameEntered(typed, static_cast<std::size_t>(length), accepted != 0);
}
EMSCRIPTEN_KEEPALIVE void pw_leave() { shell->Leave(); }
EMSCRIPTEN_KEEPALIVE int pw_ended() { return shell->Ended(); }

/* What the menu's check marks show: 0 difficulty, 1 sound, 2 size, 3 gravity. */
EMSCRIPTEN_KEEPALIVE int pw_option(int which) {
    const Game& game = shell->CurrentGame();
    switch (which) {
    case 0:
        return game.difficulty;
    case 1:
        return game.sound;
    case 2:
        return game.sizeMode;
    case 3:
        return game.gravityOn;
    default:
        return 0;
    }
}

}  // extern "C"
