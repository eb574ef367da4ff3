// Draws Pailoom's bitmaps, icons and sounds and writes them to a folder
// (res/ by default), with PNG previews in its preview/ subfolder and the
// browser page's PNG icons in icons/. The output depends only on this code
// and the font files: a rerun gives the same bytes.
//
//   pailoom_resgen [--check-fonts] [output-dir]
//
// --check-fonts only reports whether the fonts are installed (exit 0) or not
// (exit 3).
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "tools/resgen/art.h"
#include "tools/resgen/file_formats.h"
#include "tools/resgen/sounds.h"

namespace {

bool Write(const std::string& dir, const char* name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    if (bytes.empty() || !WriteFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = "res";
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check-fonts") == 0)
            checkOnly = true;
        else
            outDir = argv[i];
    }
    const FontSet set = DebianFonts();
    const auto missing = MissingFonts(set);
    if (!missing.empty()) {
        for (const auto& m : missing) std::fprintf(stderr, "font missing: %s\n", m.c_str());
        return 3;
    }
    if (checkOnly) return 0;

    Font brush(set.brush), mincho(set.mincho), gothic(set.gothic), digits(set.digits), dots8(set.dots8),
        dots12(set.dots12), dots14(set.dots14), dots16(set.dots16), latin(set.latin);
    for (const Font* f : {&brush, &mincho, &gothic, &digits, &dots8, &dots12, &dots14, &dots16, &latin})
        if (!f->Loaded()) {
            std::fprintf(stderr, "a font file cannot be read\n");
            return 2;
        }
    const ArtFonts fonts{brush, mincho, gothic, digits, dots8, dots12, dots14, dots16, latin};

    const Canvas miniTiles = DrawTileSheet(MiniGeometry, fonts);
    const Canvas largeTiles = DrawTileSheet(LargeGeometry, fonts);
    const Canvas icon32 = DrawIcon(32, fonts), icon16 = DrawIcon(16, fonts);

    const std::string previewDir = outDir + "/preview", iconDir = outDir + "/icons";
    mkdir(outDir.c_str(), 0755);
    mkdir(previewDir.c_str(), 0755);
    mkdir(iconDir.c_str(), 0755);
    bool ok = true;
    // One pair of panel sheets per language, the same but for the labels.
    for (const PanelLabels& labels : LabelLanguages) {
        const Canvas miniPanel = DrawMiniPanel(fonts, labels), largePanel = DrawLargePanel(fonts, labels);
        const std::string mini = std::string("mini_panel") + labels.suffix,
                          large = std::string("large_panel") + labels.suffix;
        ok &= Write(outDir, (mini + ".bmp").c_str(), EncodeBmp4(miniPanel));
        ok &= Write(outDir, (large + ".bmp").c_str(), EncodeBmp4(largePanel));
        ok &= Write(previewDir, (mini + ".png").c_str(), EncodePngPreview(miniPanel, 4));
        ok &= Write(previewDir, (large + ".png").c_str(), EncodePngPreview(largePanel, 2));
    }
    ok &= Write(outDir, "mini_tiles.bmp", EncodeBmp4(miniTiles));
    ok &= Write(outDir, "large_tiles.bmp", EncodeBmp4(largeTiles));
    ok &= Write(outDir, "pailoom.ico", EncodeIco4({&icon32, &icon16}, IconSeeThrough));
    ok &= Write(outDir, "small.ico", EncodeIco4({&icon16}, IconSeeThrough));
    ok &= Write(outDir, "loop.wav", EncodeWave8(LoopTune(), SampleRate));
    ok &= Write(outDir, "game_over.wav", EncodeWave8(GameOverCue(), SampleRate));
    ok &= Write(outDir, "clear.wav", EncodeWave8(ClearCue(), SampleRate));
    ok &= Write(previewDir, "mini_tiles.png", EncodePngPreview(miniTiles, 4));
    ok &= Write(previewDir, "large_tiles.png", EncodePngPreview(largeTiles, 2));
    // Both icon sizes side by side on a teal ground, where see-through shows.
    Canvas icons(32 + 8 + 16, 32, Teal);
    icons.Paste(icon32, 0, 0, IconSeeThrough);
    icons.Paste(icon16, 40, 8, IconSeeThrough);
    ok &= Write(previewDir, "icons.png", EncodePngPreview(icons, 6));
    // The browser page's icons: the web app's two sizes and the home-screen one.
    ok &= Write(iconDir, "icon-192.png", EncodePngIcon(DrawIcon(192, fonts), IconSeeThrough));
    ok &= Write(iconDir, "icon-512.png", EncodePngIcon(DrawIcon(512, fonts), IconSeeThrough));
    ok &= Write(iconDir, "apple-touch-icon.png", EncodePngIcon(DrawTouchIcon(180, fonts), IconSeeThrough));
    return ok ? 0 : 1;
}
