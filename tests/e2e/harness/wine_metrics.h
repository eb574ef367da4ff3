// A player's Windows imitated in a prefix: the window metrics and the screen
// density Wine reads from the registry, and the program's frame found on the
// screen at any outer size and at a whole factor.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/harness/screen_reader.h"
#include "tests/e2e/harness/x_display.h"

namespace e2e {

/* Sizes in pixels at 100 %. Stored as negative twips (-15 a pixel), which
   Wine scales with the density, or as plain pixels, as Wine's own are. */
struct WindowMetrics {
    int caption, menu, border, paddedBorder;
    int dpi;
    bool inTwips;
};
/* Windows 10's and 11's defaults. */
constexpr WindowMetrics Windows10Metrics{23, 20, 1, 4, 96, true};
/* What wineboot writes. */
constexpr WindowMetrics WineMetrics{18, 18, 1, 0, 96, false};

/* Writes the metrics and the density into the prefix's user.reg, where they
   stay for later starts. Only while no wineserver of the prefix runs (it
   would write its own copy back). */
bool SetWindowMetrics(const std::string& prefix, const WindowMetrics& metrics);

/* Sets `name` to the raw registry text `value` (e.g. "\"-345\"" or
   "dword:00000090") in `section` of a Wine registry file's text, adding the
   section or the value where missing. */
std::string WithRegistryValue(const std::string& registry, const std::string& section, const std::string& name,
                              const std::string& value);

/* The same without the value `name` in `section` (as it was where absent). */
std::string WithoutRegistryValue(const std::string& registry, const std::string& section, const std::string& name);
/* The raw text of value `name` in `section` ("\"ja\"", "dword:00000001");
   empty where there is none. */
std::string RegistryValue(const std::string& registry, const std::string& section, const std::string& name);

/* Every pixel enlarged to a scale x scale square. */
PixelImage Enlarged(const PixelImage& image, int scale);
/* The image an enlargement by `scale` was made from; nothing when some
   square of it is not one colour (a frame not drawn at a whole factor). */
std::optional<PixelImage> Reduced(const PixelImage& image, int scale);

/* The program's main window, whatever its outer size, with its client
   origin found by the panel's landmark drawn at `scale`. */
struct ScaledMainWindow {
    WindowInfo window;
    Point client{};
};
std::optional<ScaledMainWindow> FindScaledMainWindow(XClient& x, const ScreenReader& reader, std::int32_t sizeMode,
                                                     int scale);

}  // namespace e2e
