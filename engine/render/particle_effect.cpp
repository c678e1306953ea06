/*
 * Simulates point particles in one list: Play and Update both append through Emit, and Update
 * moves, ages and erases them. ColorOf and SizeOf change nothing; they derive the look from a
 * particle's age and the current settings, so a settings change also shows on particles in flight.
 * Each random draw advances the one generator state, so the order of draws fixes the pattern.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/math/mathf.h"

namespace engine {

// The multiplier is odd, so different ids give different seeds.
ParticleEffect::ParticleEffect(GameObject& owner)
    : Component(owner), randomState_(0x9E3779B97F4A7C15ull ^ (owner.instanceId() * 0xBF58476D1CE4E5B9ull)) {}

void ParticleEffect::Play() {
    emitting_ = settings_.looping;
    Emit(settings_.burstCount);
}

float ParticleEffect::NextUnit() {
    // xorshift64*
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    const std::uint64_t value = randomState_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and
    // never rounds up to 1.
    return static_cast<float>(value >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Emit(int count) {
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Up and outwards: a random direction on the upper half sphere.
        const float angle = NextUnit() * 2.0f * math::kPi;
        const float rise = 0.3f + 0.7f * NextUnit();
        // Makes the direction unit length: a rise of 0.6 gives a flat part of 0.8. The max keeps
        // rounding from handing sqrt a negative number.
        const float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
        const Vector3 direction{flat * std::cos(angle), rise, flat * std::sin(angle)};
        particles_.push_back({origin, direction * (settings_.speed * (0.5f + 0.5f * NextUnit())), 0.0f});
    }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    const float lifetime = settings_.lifetime;
    return Color::Lerp(settings_.startColor, settings_.endColor, lifetime > 0.0f ? particle.age / lifetime : 1.0f);
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    const float lifetime = settings_.lifetime;
    const float t = lifetime > 0.0f ? math::Clamp01(particle.age / lifetime) : 1.0f;
    return settings_.size * (1.0f - 0.5f * t);
}

void ParticleEffect::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    for (Particle& particle : particles_) {
        particle.velocity.y -= settings_.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.age += dt;
    }
    // Erasing comes before emitting, so new particles keep age 0 and their start position until
    // the next Update.
    std::erase_if(particles_, [this](const Particle& particle) { return particle.age >= settings_.lifetime; });
    if (emitting_ && settings_.emissionRate > 0.0f) {
        emissionCarry_ += settings_.emissionRate * dt;
        // Carries the fraction over between frames: at 10 a second and 0.016 s steps the carry
        // grows by 0.16, reaches 1.12 on the seventh frame, emits one and keeps 0.12.
        const int whole = static_cast<int>(emissionCarry_);
        emissionCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
}

}  // namespace engine
