/*
 * Plays voices through SDL: Submit edits a list of voices on the caller's thread, and Fill mixes
 * that list into mono float samples on SDL's audio thread. The SDL device lock guards the list on
 * both sides, so nothing may touch it outside that lock once the device runs. OpenSdlAudioBackend
 * makes the backend and calls Open on it; an error text from Open, or a build without SDL audio,
 * leads to a warning and a recording backend instead.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/kernel/log.h"

#if SNORF_HAVE_SDL_AUDIO
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/audio_mixer.h"
#endif

namespace engine {

#if SNORF_HAVE_SDL_AUDIO
namespace {

// Keeps standard error shut while it lives. Without a sound device the audio libraries under SDL
// print a dozen lines of their own there; SDL's error string says the same in one.
class QuietStandardError {
public:
    // The old descriptor is saved before anything is redirected. If either call fails, standard
    // error stays as it was and the destructor merely closes what was saved.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0) {
            if (null >= 0) close(null);
            return;
        }
        // Text still buffered from before must reach the real standard error, so it is flushed
        // before the descriptor changes.
        std::fflush(stderr);
        dup2(null, STDERR_FILENO);
        close(null);
        quiet_ = true;
    }
    ~QuietStandardError() {
        if (quiet_) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
        }
        if (saved_ >= 0) close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
    bool quiet_ = false;
};

constexpr int kSampleRate = 48000;
constexpr Uint16 kBufferSamples = 1024;  // about 21 ms

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    // Closing the device first ends the callbacks, so Fill can't run on voices_ while it is being
    // destroyed. The two checks let a backend whose Open failed halfway undo just the steps that
    // succeeded.
    ~SdlAudioBackend() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // An empty string when the device is open, else what went wrong.
    std::string Open() {
        // Lives until Open returns, so it covers the failing paths too. The error text is copied
        // into the returned string before standard error comes back.
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        // Set before the device is tried, so that a failure there still shuts the subsystem down
        // in the destructor.
        subsystemUp_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = kBufferSamples;
        wanted.callback = &SdlAudioBackend::Fill;
        wanted.userdata = this;
        // No changes allowed: SDL converts to what the device wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) return SDL_GetError();
        // SDL opens a device paused; Fill is not called until this line.
        SDL_PauseAudioDevice(device_, 0);
        return {};
    }

    std::string_view name() const override { return "sdl"; }

    void Submit(const AudioCommand& command) override {
        SDL_LockAudioDevice(device_);
        Apply(command);
        SDL_UnlockAudioDevice(device_);
    }

private:
    // Called with the device locked.
    void Apply(const AudioCommand& command) {
        const auto voice = std::find_if(voices_.begin(), voices_.end(),
                                        [&](const MixVoice& v) { return v.id == command.voice; });
        switch (command.call) {
            case AudioCall::Play:
            case AudioCall::PlayOneShot:
                voices_.push_back(MixVoice{command.voice, command.clip, 0.0, command.volume, command.pitch,
                                           command.loop, false});
                return;
            // The mixer can drop a finished voice before the module sends End, so an id that is
            // not found is normal here.
            case AudioCall::Stop:
            case AudioCall::End:
                if (voice != voices_.end()) voices_.erase(voice);
                return;
            default: break;
        }
        if (voice == voices_.end()) return;  // the mixer already let it run out
        switch (command.call) {
            case AudioCall::Pause: voice->paused = true; break;
            case AudioCall::UnPause: voice->paused = false; break;
            case AudioCall::SetVolume: voice->gain = command.volume; break;
            case AudioCall::SetPitch: voice->pitch = command.pitch; break;
            case AudioCall::SetLoop: voice->loop = command.loop; break;
            default: break;
        }
    }

    // On SDL's audio thread, with the device locked by SDL.
    static void Fill(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioBackend*>(userdata);
        // SDL gives the length in bytes: 4096 bytes are 1024 mono float samples.
        const auto samples = static_cast<std::size_t>(length) / sizeof(float);
        MixVoices(self->voices_, std::span<float>(reinterpret_cast<float*>(stream), samples), kSampleRate);
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystemUp_ = false;
    std::vector<MixVoice> voices_;
};

}  // namespace
#endif

std::unique_ptr<AudioBackend> OpenSdlAudioBackend() {
#if SNORF_HAVE_SDL_AUDIO
    auto backend = std::make_unique<SdlAudioBackend>();
    const std::string failure = backend->Open();
    if (failure.empty()) return backend;
    // Open has returned by now, so standard error is restored before the warning is written.
    log::Warning("No sound device, so the game plays without sound (SDL audio: " + failure + ")");
#else
    log::Warning("This build has no SDL audio, so the game plays without sound");
#endif
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine
