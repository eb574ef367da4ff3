// One whole frame composed in a pixel buffer at each window size, beside the
// floor of any frame: one plain copy of the whole client area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/played_board.h"
#include "game/game.h"
#include "view/frame.h"
#include "view/sheet_layout.h"
#include "web/shell/client_size.h"

namespace {

// The client area the program and the page draw: the window less its frame,
// caption and menu bar (482 x 189, 692 x 524).
ClientSize ClientFor(std::int32_t sizeMode) { return ClientSizeFor(sizeMode); }

const SheetSet* Sheets() {
    static SheetSet sheets;
    static const bool loaded = LoadSheets(PAILOOM_RES_DIR, sheets);
    return loaded ? &sheets : nullptr;
}

void FrameAt(benchmark::State& state, std::int32_t sizeMode) {
    const SheetSet* sheets = Sheets();
    if (sheets == nullptr) {
        state.SkipWithError(("the sheets in " + std::string(PAILOOM_RES_DIR) + " did not load").c_str());
        return;
    }
    const Game game = PlayedBoard(sizeMode);
    const ClientSize client = ClientFor(sizeMode);
    // One back buffer for every frame, as the program keeps its buffer between paints.
    PixelImage frame(client.width, client.height);
    for (auto _ : state) {
        ComposeFrameInto(game, *sheets, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(client.width) * client.height;
}

void FullCopyLarge(benchmark::State& state) {
    const ClientSize client = ClientFor(ID_OPTION_LARGE);
    const PixelImage back(client.width, client.height, 0x008080);
    PixelImage screen(client.width, client.height);
    for (auto _ : state) {
        std::copy(back.pixels.begin(), back.pixels.end(), screen.pixels.begin());
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(client.width) * client.height;
}

}  // namespace

BENCHMARK_CAPTURE(FrameAt, mini, ID_OPTION_MINI)->Name("Frame/mini")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAt, large, ID_OPTION_LARGE)->Name("Frame/large")->Unit(benchmark::kMicrosecond);
BENCHMARK(FullCopyLarge)->Name("FullCopy/large")->Unit(benchmark::kMicrosecond);
