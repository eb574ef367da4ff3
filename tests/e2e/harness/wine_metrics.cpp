/*
 * Edits the text of a Wine registry file in memory and finds a window drawn at a whole scale
 * factor. SetWindowMetrics reads user.reg once, passes the text through a chain of
 * WithRegistryValue calls, each taking the previous result, and writes it back once at the end.
 * The registry functions work on plain strings and share no state, so callers do the file access
 * themselves. The image half scales a known landmark up, looks for it near each window with the
 * main title, and works back from the match to the client origin.
 */
#include "tests/e2e/harness/wine_metrics.h"

#include <cstdio>
#include <sstream>

#include "tests/e2e/harness/pailoom_driver.h"
#include "tests/e2e/harness/wine_session.h"

namespace e2e {

namespace {

// The quotes are part of the registry text. 23 pixels in twips give "-345", 18 plain pixels give
// "18".
std::string Size(int pixels, bool inTwips) { return "\"" + std::to_string(inTwips ? -15 * pixels : pixels) + "\""; }

}  // namespace

std::string WithRegistryValue(const std::string& registry, const std::string& section, const std::string& name,
                              const std::string& value) {
    const std::string header = "[" + section + "]";
    const std::string line = "\"" + name + "\"=" + value;
    // The leading newline ties the match to the start of a line, and the closing bracket keeps
    // Control Panel\\Desktop from matching its subkey Control Panel\\Desktop\\WindowMetrics. A
    // number may follow the bracket, so the line end is not part of the search.
    std::size_t at = registry.find("\n" + header);
    if (at == std::string::npos) return registry + "\n" + header + " 0\n" + line + "\n";
    std::size_t bodyStart = registry.find('\n', at + 1);
    // The header is the last line and has no line end, so the value goes right below it.
    if (bodyStart == std::string::npos) return registry + "\n" + line + "\n";
    ++bodyStart;
    // A section runs to the next header.
    std::size_t bodyEnd = registry.find("\n[", bodyStart);
    if (bodyEnd == std::string::npos) bodyEnd = registry.size();
    // The search starts one character early, at the header's own line end, because the pattern
    // begins with a newline. Otherwise the first value under the header would be missed and
    // written twice.
    std::size_t old = registry.find("\n\"" + name + "\"=", bodyStart - 1);
    // A hit past bodyEnd is a value of the same name in a later section and must stay untouched.
    if (old != std::string::npos && old < bodyEnd) {
        std::size_t oldEnd = registry.find('\n', old + 1);
        return registry.substr(0, old + 1) + line +
               registry.substr(oldEnd == std::string::npos ? registry.size() : oldEnd);
    }
    // After the header and its time line.
    std::size_t insert = bodyStart;
    if (registry.compare(bodyStart, 6, "#time=") == 0) insert = registry.find('\n', bodyStart) + 1;
    return registry.substr(0, insert) + line + "\n" + registry.substr(insert);
}

namespace {

/* Where the line of value `name` of `section` starts (after its '\n') and
   ends (at its '\n' or the end); nothing where there is none. */
std::optional<std::pair<std::size_t, std::size_t>> ValueLine(const std::string& registry, const std::string& section,
                                                             const std::string& name) {
    const std::size_t at = registry.find("\n[" + section + "]");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t bodyStart = registry.find('\n', at + 1);
    if (bodyStart == std::string::npos) return std::nullopt;
    std::size_t bodyEnd = registry.find("\n[", bodyStart);
    if (bodyEnd == std::string::npos) bodyEnd = registry.size();
    const std::size_t old = registry.find("\n\"" + name + "\"=", bodyStart);
    if (old == std::string::npos || old >= bodyEnd) return std::nullopt;
    std::size_t end = registry.find('\n', old + 1);
    return std::make_pair(old + 1, end == std::string::npos ? registry.size() : end);
}

}  // namespace

std::string WithoutRegistryValue(const std::string& registry, const std::string& section, const std::string& name) {
    const auto line = ValueLine(registry, section, name);
    if (!line) return registry;
    // The line's own newline goes with it, so no blank line stays behind. A value that ends the
    // text has none to take.
    const std::size_t end = line->second < registry.size() ? line->second + 1 : line->second;
    return registry.substr(0, line->first) + registry.substr(end);
}

std::string RegistryValue(const std::string& registry, const std::string& section, const std::string& name) {
    const auto line = ValueLine(registry, section, name);
    if (!line) return "";
    // The 3 counts two quotes and the equals sign: for Language the value starts 8 + 3 = 11
    // characters into the line.
    const std::size_t valueStart = line->first + name.size() + 3;  // "name"=
    return registry.substr(valueStart, line->second - valueStart);
}

bool SetWindowMetrics(const std::string& prefix, const WindowMetrics& m) {
    const std::string path = prefix + "/user.reg";
    auto bytes = ReadFileBytes(path);
    if (!bytes) return false;
    std::string registry(bytes->begin(), bytes->end());
    // Four backslashes in the source are two in the string, the way the registry file spells one
    // separator in a key name.
    const std::string metrics = "Control Panel\\\\Desktop\\\\WindowMetrics";
    registry = WithRegistryValue(registry, metrics, "CaptionHeight", Size(m.caption, m.inTwips));
    registry = WithRegistryValue(registry, metrics, "CaptionWidth", Size(m.caption, m.inTwips));
    registry = WithRegistryValue(registry, metrics, "MenuHeight", Size(m.menu, m.inTwips));
    registry = WithRegistryValue(registry, metrics, "MenuWidth", Size(m.menu, m.inTwips));
    registry = WithRegistryValue(registry, metrics, "BorderWidth", Size(m.border, m.inTwips));
    registry = WithRegistryValue(registry, metrics, "PaddedBorderWidth", Size(m.paddedBorder, m.inTwips));
    char dpi[32];
    // Eight hexadecimal digits, as the file writes a dword: 96 becomes dword:00000060.
    std::snprintf(dpi, sizeof dpi, "dword:%08x", static_cast<unsigned>(m.dpi));
    registry = WithRegistryValue(registry, "Control Panel\\\\Desktop", "LogPixels", dpi);
    return WriteFileBytes(path, std::vector<std::uint8_t>(registry.begin(), registry.end()));
}

PixelImage Enlarged(const PixelImage& image, int scale) {
    PixelImage big(image.width * scale, image.height * scale);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.At(x, y) = image.At(x / scale, y / scale);
    return big;
}

std::optional<PixelImage> Reduced(const PixelImage& image, int scale) {
    // The scale is tested first, since a zero would divide by zero in the remainders that follow.
    if (scale < 1 || image.width % scale || image.height % scale) return std::nullopt;
    PixelImage small(image.width / scale, image.height / scale);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The top left pixel of the square stands for all of it. At scale 2, x = 5 is compared
            // with x = 4, and both land in column 2 of the small image.
            std::uint32_t colour = image.At(x - x % scale, y - y % scale);
            if (image.At(x, y) != colour) return std::nullopt;
            small.At(x / scale, y / scale) = colour;
        }
    return small;
}

std::optional<ScaledMainWindow> FindScaledMainWindow(XClient& x, const ScreenReader& reader, std::int32_t sizeMode,
                                                     int scale) {
    const PixelImage landmark = Enlarged(reader.Landmark(sizeMode), scale);
    const Point at = reader.LandmarkAt(sizeMode);
    // One grab serves every candidate window, so all are compared with the same picture.
    PixelImage screen = x.Grab();
    for (const WindowInfo& w : x.FindByTitle(MainTitle)) {
        // Frames, captions and menu bars of any theme fit in this corner.
        auto found = FindPatch(screen, landmark, w.x + at.x * scale, w.y + at.y * scale, w.x + at.x * scale + 40,
                               w.y + at.y * scale + 160);
        // The search begins where the landmark would be without any frame, and the offset of the
        // match is the frame's size. With a window at x = 100, at.x = 10 and scale 2 it starts at
        // 120; a match at 128 puts the client origin at 108.
        if (found) return ScaledMainWindow{w, {found->x - at.x * scale, found->y - at.y * scale}};
    }
    return std::nullopt;
}

}  // namespace e2e
