#pragma once
// A small world for the stand-ins' tests: an engine to step, the timeline and the log captured.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"

namespace sdk::testing {

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
    }

    // Frames of `stepMillis` until `millis` of real time have passed.
    void RunMillis(std::int64_t millis, std::int64_t stepMillis = 10) {
        const std::int64_t end = engine.time().realMicros() + millis * 1000;
        while (engine.time().realMicros() < end) engine.Step(stepMillis * 1000);
    }
    std::int64_t nowMillis() const { return engine.time().realMicros() / 1000; }

    std::vector<engine::TimelineEvent> TimelineOf(std::string_view kind) const {
        std::vector<engine::TimelineEvent> found;
        for (const auto& event : timeline) {
            if (event.kind == kind) found.push_back(event);
        }
        return found;
    }
    bool LogHas(engine::LogLevel level, std::string_view fragment) const { return log.Contains(level, fragment); }

    engine::Engine engine;
    engine::CapturingLogSink log;
    std::vector<engine::TimelineEvent> timeline;
};

// A file in a fresh folder of its own, removed with the object.
class TemporaryFile {
public:
    TemporaryFile(std::string_view name, std::string_view text) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folderName = "sdk_tests_" + std::string(info->test_suite_name()) + "_" + std::string(info->name());
        for (char& c : folderName) {
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        }
        folder_ = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        path_ = folder_ / std::string(name);
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

// Names a parameterised case after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// The example files under assets/sdk.
inline std::filesystem::path SdkAsset(std::string_view name) { return std::filesystem::path(SDK_ASSETS_DIR) / name; }

}  // namespace sdk::testing
