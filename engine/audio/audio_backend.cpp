/*
 * Gives each audio call a fixed lower-case name; the views point at literals, so they stay valid
 * for the whole run.
 */
#include "engine/audio/audio_backend.h"

namespace engine {

std::string_view AudioCallName(AudioCall call) {
    switch (call) {
        case AudioCall::Play: return "play";
        case AudioCall::PlayOneShot: return "play_one_shot";
        case AudioCall::Stop: return "stop";
        case AudioCall::Pause: return "pause";
        case AudioCall::UnPause: return "unpause";
        case AudioCall::SetVolume: return "set_volume";
        case AudioCall::SetPitch: return "set_pitch";
        case AudioCall::SetLoop: return "set_loop";
        case AudioCall::End: return "end";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "unknown";
}

}  // namespace engine
