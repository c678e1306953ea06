/*
 * Builds the engine and audio module for audio tests, creates the objects they need and turns
 * recorded backend calls into short texts to compare.
 */
#include "game/app/audio/tests/audio_test_world.h"

#include <sstream>
#include <utility>

#include "game/testing/headless_engine.h"

namespace Game01::Scripts::Manager::Tests {

// `audio` refers to a module added to `engine`, so the engine member must stay declared before it.
AudioWorld::AudioWorld(std::filesystem::path assetsRoot)
    : engine(game_testing::ConfigWithAssets(std::move(assetsRoot))),
      audio(engine.AddModule<engine::AudioModule>(engine)) {}

AudioWorld::~AudioWorld() = default;

SaveDataManager& AudioWorld::CreateProfile() {
    // The catalogue is a default-constructed one, not the game's data.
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
        // Default stream formatting drops trailing zeros, so volume 1.0f reads "1" and 0.5f reads
        // "0.5".
        text << engine::AudioCallName(call.call) << ' ' << call.clipName << ' ' << call.volume;
        texts.push_back(text.str());
    }
    return texts;
}

}  // namespace Game01::Scripts::Manager::Tests
