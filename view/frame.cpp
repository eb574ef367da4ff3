#include "view/frame.h"

#include <optional>

#include "view/draw.h"

namespace {

// The two passes over a pixel buffer, each with the blitter of its sheet.
class PixelPasses : public FramePasses {
public:
    PixelPasses(const SheetSet& sheets, PixelImage& back) : sheets_(sheets), back_(back) {}
    Blitter& BeginPass(SheetId sheet) override { return blitter_.emplace(back_, Sheet(sheet)); }
    void EndPass() override { blitter_.reset(); }

private:
    const PixelImage& Sheet(SheetId sheet) const {
        switch (sheet) {
        case SheetId::MiniPanel:
            return sheets_.miniPanel;
        case SheetId::MiniTiles:
            return sheets_.miniTiles;
        case SheetId::LargePanel:
            return sheets_.largePanel;
        default:
            return sheets_.largeTiles;
        }
    }
    const SheetSet& sheets_;
    PixelImage& back_;
    std::optional<PixelBlitter> blitter_;
};

}  // namespace

void ComposeFrameInto(const Game& game, const SheetSet& sheets, PixelImage& back, ClickTarget cursor) {
    PixelPasses passes(sheets, back);
    DrawFrame(game, back.width, back.height, passes, cursor);
}

PixelImage ComposeFrame(const Game& game, const SheetSet& sheets, int clientWidth, int clientHeight,
                        ClickTarget cursor) {
    // A fresh compatible bitmap is black; the background covers it all anyway.
    PixelImage back(clientWidth, clientHeight, 0x000000);
    ComposeFrameInto(game, sheets, back, cursor);
    return back;
}
