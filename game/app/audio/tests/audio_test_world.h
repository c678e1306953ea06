#pragma once
// An engine on the recording audio backend, with a profile owner whose switches tests flip, and
// helpers to read what reached the backend and the timeline.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "game/app/audio/master_audio.h"
#include "game/data/save_data_manager.h"
#include "game/testing/temp_folder.h"
#include "game/testing/timeline_capture.h"

namespace Game01::Scripts::Manager::Tests {

using TempFolder = game_testing::TempFolder;

class AudioWorld : public ::testing::Test {
protected:
    explicit AudioWorld(std::filesystem::path assetsRoot = {});
    ~AudioWorld() override;

    // A profile owner with the first-run record (every switch on).
    SaveDataManager& CreateProfile();
    SettingData& Settings() { return SaveDataManager::Global->GetSetting(); }
    std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, float seconds = 0.2f) {
        return audio.clips().GenerateTone(name, 440.0f, seconds);
    }
    MasterAudio& CreateMasterAudio(MasterAudio::Entries entries, const std::string& objectName = "MasterAudio");

    const std::vector<engine::AudioCommand>& Calls() const { return audio.recording()->calls(); }
    // "Play music_theme 0", "PlayOneShot slap_b 1", "SetVolume music_theme 1", ...
    std::vector<std::string> CallTexts() const;
    std::vector<std::string> Warnings() const { return logs.TextsAt(engine::LogLevel::Warning); }

    engine::CapturingLogSink logs;
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    engine::AudioModule& audio;

private:
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace Game01::Scripts::Manager::Tests
