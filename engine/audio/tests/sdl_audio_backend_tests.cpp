/*
 * Opens the real SDL backend under a driver chosen through the environment: one that doesn't
 * exist, ALSA, and SDL's dummy driver, which needs no hardware. The first two cover the fallback
 * to a recording backend and its single warning, the last runs the mixer on SDL's audio thread
 * while the main thread changes voices.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace engine {
namespace {

// Chooses SDL's audio driver for the duration of a test.
class AudioDriverScope {
public:
    // SDL reads this variable when its audio subsystem starts, so the scope must exist before
    // OpenSdlAudioBackend is called.
    explicit AudioDriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverScope() { unsetenv("SDL_AUDIODRIVER"); }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;
};

TEST(SdlAudioBackend, FallsBackToRecordingWithOneWarningWhenAudioCannotOpen) {
    const AudioDriverScope driver("no-such-driver");
    CapturingLogSink log;
    std::unique_ptr<AudioBackend> backend = OpenSdlAudioBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "recording");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("plays without sound"), std::string::npos);

    // The module plays through it as through any recording backend.
    Engine engine;
    auto& audio = engine.AddModule<AudioModule>(engine, std::move(backend));
    ASSERT_NE(audio.recording(), nullptr);
    auto& source = engine.CreateGameObject("Music").AddComponent<AudioSource>();
    source.SetClip(audio.clips().GenerateTone("Theme", 440.0f, 1.0f));
    source.Play();
    EXPECT_EQ(audio.recording()->calls().size(), 1u);
}

// Where ALSA finds no card it prints a dozen lines to standard error; the one warning says it all.
TEST(SdlAudioBackend, AMissingSoundDeviceLeavesStandardErrorQuiet) {
    const AudioDriverScope driver("alsa");
    CapturingLogSink log;
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    // The redirection is done on the descriptor, so output from libraries under SDL is counted as
    // well, not just what this program prints.
    dup2(fileno(captured), STDERR_FILENO);
    std::unique_ptr<AudioBackend> backend = OpenSdlAudioBackend();
    // Flushed before the descriptor is put back, so that buffered text lands in the file and is
    // counted.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fseek(captured, 0, SEEK_END);
    const long written = std::ftell(captured);
    std::fclose(captured);
    // With a working device there is no fallback to check. The skip comes after standard error is
    // restored and the file is closed, so nothing is left redirected.
    if (backend->name() == "sdl") GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(written, 0) << "bytes written to standard error";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("No sound device"), std::string::npos);
}

TEST(SdlAudioBackend, MixesIntoTheDummyDevice) {
    const AudioDriverScope driver("dummy");
    CapturingLogSink log;
    Engine engine;
    auto& audio = engine.AddModule<AudioModule>(engine, OpenSdlAudioBackend());
    ASSERT_EQ(audio.backend().name(), "sdl") << "SDL's dummy driver should open headless";
    EXPECT_EQ(audio.recording(), nullptr);
    auto& source = engine.CreateGameObject("Music").AddComponent<AudioSource>();
    source.SetClip(audio.clips().GenerateTone("Theme", 440.0f, 0.05f));
    source.SetLoop(true);
    source.Play();
    // The one-shot lasts 0.01 s, less than the first sleep, so the mixer may have dropped it
    // before the module sends its End.
    source.PlayOneShot(audio.clips().GenerateTone("Click", 880.0f, 0.01f), 0.5f);
    // Let the audio thread run the mixer a few times while the main thread changes voices.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source.SetVolume(0.2f * static_cast<float>(i));
        engine.StepSeconds(0.02);
    }
    source.Stop();
    // An empty log shows that opening did not fall back and that nothing was warned about while
    // playing.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
