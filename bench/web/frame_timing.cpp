// Times ComposeFrameInto on a board part-way through, in each window size,
// and prints one line per size: "Frame/mini <nanoseconds per frame>". The same
// source runs natively and as WebAssembly, so the two figures compare.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/played_board.h"
#include "game/game.h"
#include "view/frame.h"
#include "view/sheet_layout.h"
#include "web/shell/client_size.h"

namespace {

double NanosPerFrame(const SheetSet& sheets, std::int32_t sizeMode) {
    const Game game = PlayedBoard(sizeMode);
    const ClientSize client = ClientSizeFor(sizeMode);
    PixelImage frame(client.width, client.height);
    std::vector<double> batches;
    constexpr int Frames = 200;
    for (int batch = 0; batch < 15; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Frames; ++i) ComposeFrameInto(game, sheets, frame);
        const auto stop = std::chrono::steady_clock::now();
        batches.push_back(std::chrono::duration<double, std::nano>(stop - start).count() / Frames);
    }
    std::sort(batches.begin(), batches.end());
    volatile std::uint32_t keep = frame.pixels[frame.pixels.size() / 2];
    (void)keep;
    return batches[batches.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pailoom_frame_timing RES_DIR\n");
        return 2;
    }
    SheetSet sheets;
    if (!LoadSheets(argv[1], sheets)) {
        std::fprintf(stderr, "the sheets in %s did not load\n", argv[1]);
        return 1;
    }
    std::printf("Frame/mini %.0f\n", NanosPerFrame(sheets, ID_OPTION_MINI));
    std::printf("Frame/large %.0f\n", NanosPerFrame(sheets, ID_OPTION_LARGE));
    return 0;
}
