#pragma once
// A simple particle effect, enough to show a burst of dust at a footstep or sparkles over a
// purchase: Play emits a burst of small squares that fly out from the object, fall under gravity,
// fade from the start colour to the end colour and vanish at the end of their lifetime. A looping
// effect also emits a steady stream while it plays. Particles live in world space, so they stay
// behind when the object moves. They advance with game time (a paused game holds them still).

#include <cstdint>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct ParticleSettings {
    int burstCount = 12;        // particles emitted by Play
    float emissionRate = 0.0f;  // particles a second while a looping effect plays
    bool looping = false;
    float lifetime = 0.6f;
    float speed = 2.0f;
    float size = 0.12f;  // metres, shrinking to half over the lifetime
    float gravity = 4.0f;
    Color startColor = Color::White();
    Color endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
};

class ParticleEffect final : public Component {
public:
    explicit ParticleEffect(GameObject& owner);

    void Play();
    // Stops emitting; the particles in flight live out their lifetime.
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    // Emitting, or particles still in flight.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age now.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    void Update() override;

private:
    void Emit(int count);
    float NextUnit();  // in [0, 1)

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emissionCarry_ = 0.0f;
    // Its own generator, so effects never shift the game's random sequence.
    std::uint64_t randomState_;
};

}  // namespace engine
