#pragma once
// What the Course's desktop checks share: the probes and events of a timeline the program wrote,
// and a look at a picture of the player in front of an orange climbable wall.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/timeline_file.h"

namespace apps::tests {

struct CourseProbe {
    double x = 0, y = 0, z = 0;
    std::string ability;
};

struct CourseTimelineFile {
    std::map<std::string, CourseProbe> probes;  // by label, the player's where and what
    std::vector<nlohmann::json> events;         // every other line, in order
};

// Lines that are not JSON are skipped; a probe without a player is left out.
inline CourseTimelineFile ReadCourseTimeline(const std::filesystem::path& timeline) {
    CourseTimelineFile file;
    for (nlohmann::json& event : ReadTimeline(timeline)) {
        if (event.value("kind", "") != "probe") {
            file.events.push_back(std::move(event));
            continue;
        }
        if (event["player"].is_null()) continue;
        const auto& at = event["player"]["position"];
        file.probes[event["label"].get<std::string>()] = {at[0].get<double>(), at[1].get<double>(), at[2].get<double>(),
                                                          event["player"]["ability"].get<std::string>()};
    }
    return file;
}

struct PlayerBeforeWall {
    bool wallFills = false;       // a third of the band across the picture's middle is the wall
    bool playerStandsOut = false;  // a tenth of that band's middle fifth is not
};

// `rgb` is a picture of width x height pixels, three bytes each.
inline PlayerBeforeWall LookAtPlayerBeforeWall(const unsigned char* rgb, int width, int height) {
    const auto orange = [](const unsigned char* p) { return p[0] > 150 && p[0] > p[1] + 30 && p[1] > p[2] + 30; };
    int wall = 0, band = 0, body = 0, column = 0;
    for (int y = height * 2 / 5; y < height * 3 / 4; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool isWall = orange(rgb + (static_cast<std::ptrdiff_t>(y) * width + x) * 3);
            ++band;
            wall += isWall ? 1 : 0;
            if (x > width * 2 / 5 && x < width * 3 / 5) {
                ++column;
                body += isWall ? 0 : 1;
            }
        }
    }
    return {wall > band / 3, body > column / 10};
}

}  // namespace apps::tests
