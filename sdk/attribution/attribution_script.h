#pragma once
// How the scripted attribution SDK answers. JSON shape (fields may be left out; the step may be a
// list of steps used one per call, the last one repeating):
//
//   { "start": { "latencyMs": 200, "fault": null } }

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/common/scripted_sequence.h"

namespace sdk {

struct AttributionStep {
    std::int64_t latencyMicros = 200'000;
    std::optional<std::string> fault;
};

struct AttributionScript {
    ScriptedSequence<AttributionStep> start;

    // Problems are logged and the defaults kept (script_reader.h).
    static AttributionScript FromJson(const nlohmann::json& script);
};

}  // namespace sdk
