#pragma once
// The desktop program's audio: voices mixed into the default SDL audio device.

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// Opens SDL audio (its audio subsystem and the default output device). When that fails, as on a
// machine without a sound device, it writes one warning and returns a recording backend, so the
// game runs on silently.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend();

}  // namespace engine
