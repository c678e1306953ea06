#pragma once
// Colour probes of a screenshot: the expected colour at some window pixels, each with what it
// shows, checked within a tolerance.
//
//   const std::vector<PictureProbe> probes = {{640, 150, {36, 51, 97}, "the lobby's background"}};
//   ExpectProbes(checks, shot, probes, "template_lobby");

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/tests/png_picture.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace apps::tests {

using Rgb = std::array<int, 3>;

// One expected colour at one window pixel (y down), with what it shows.
struct PictureProbe {
    int x;
    int y;
    Rgb colour;
    const char* what;
};

inline Rgb PixelAt(const RgbPicture& picture, int x, int y) {
    const std::size_t i = picture.IndexOf(x, y);
    return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
}

// Within `tolerance` of each other in every channel.
inline bool NearRgb(const Rgb& seen, const Rgb& wanted, int tolerance = 24) {
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(seen[c] - wanted[c]) > tolerance) return false;
    return true;
}

inline std::string ShownRgb(const Rgb& rgb) {
    std::ostringstream text;
    text << '(' << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ')';
    return text.str();
}

// Each probe's pixel within `tolerance` of its colour in every channel; failures name `label`,
// the probe and both colours.
inline void ExpectProbes(Checks& checks, const RgbPicture& picture, const std::vector<PictureProbe>& probes,
                         const std::string& label, int tolerance = 24) {
    for (const PictureProbe& probe : probes) {
        const Rgb seen = PixelAt(picture, probe.x, probe.y);
        checks.Expect(NearRgb(seen, probe.colour, tolerance), label + ": " + probe.what + " at (" + std::to_string(probe.x) +
                                                                  ", " + std::to_string(probe.y) + ") is " + ShownRgb(seen) +
                                                                  ", wanted " + ShownRgb(probe.colour));
    }
}

}  // namespace apps::tests
