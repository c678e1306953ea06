#pragma once
// A timeline the program wrote, read back for the checks: one JSON event a line.
//
//   const auto events = apps::tests::ReadTimeline(out / "play_timeline.jsonl");
//   for (const auto& [label, probe] : apps::tests::ProbesByLabel(events)) ...

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace apps::tests {

// Every event, in order; lines that are not JSON are skipped. Empty when the file is missing.
inline std::vector<nlohmann::json> ReadTimeline(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) events.push_back(std::move(event));
    }
    return events;
}

// The scenario's probes (kind "probe") by their label.
inline std::map<std::string, nlohmann::json> ProbesByLabel(const std::vector<nlohmann::json>& events) {
    std::map<std::string, nlohmann::json> probes;
    for (const nlohmann::json& event : events)
        if (event.value("kind", "") == "probe" && event.contains("label") && event["label"].is_string())
            probes[event["label"].get<std::string>()] = event;
    return probes;
}

}  // namespace apps::tests
