#include "game/app/audio/tests/audio_test_world.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Game01::Scripts::Manager::Tests {

namespace {

engine::EngineConfig ConfigWithAssets(std::filesystem::path root) {
    engine::EngineConfig config;
    config.assetsRoot = std::move(root);
    return config;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snorf-game-audio-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code code;
    std::filesystem::remove_all(path_, code);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

AudioWorld::AudioWorld(std::filesystem::path assetsRoot)
    : engine(ConfigWithAssets(std::move(assetsRoot))), audio(engine.AddModule<engine::AudioModule>(engine)) {
    engine.timeline().SetSink([this](const engine::TimelineEvent& event) { timeline.push_back(event); });
}

AudioWorld::~AudioWorld() { engine.timeline().SetSink({}); }

SaveDataManager& AudioWorld::CreateProfile() {
    return engine.CreateGameObject("Profile").AddComponent<SaveDataManager>(
        std::make_shared<const Scriptable::GameCatalogue>());
}

MasterAudio& AudioWorld::CreateMasterAudio(MasterAudio::Entries entries, const std::string& objectName) {
    return engine.CreateGameObject(objectName).AddComponent<MasterAudio>(std::move(entries));
}

std::vector<std::string> AudioWorld::CallTexts() const {
    std::vector<std::string> texts;
    for (const engine::AudioCommand& call : Calls()) {
        std::ostringstream text;
        text << engine::AudioCallName(call.call) << ' ' << call.clipName << ' ' << call.volume;
        texts.push_back(text.str());
    }
    return texts;
}

}  // namespace Game01::Scripts::Manager::Tests
