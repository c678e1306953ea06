#pragma once
// Handles to tweens, held by game code: small values that read as inactive once their tween has
// ended or been killed, even after the tween module is gone. Every setter returns the handle so
// settings chain:
//
//   tweens.To(getter, setter, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
//
// Settings on a handle whose tween is gone are ignored with a warning.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/easing.h"
#include "engine/tween/tween_core.h"

namespace engine {

class Object;
class TweenRegistry;
class SequenceTween;

class TweenHandle {
public:
    TweenHandle() = default;

    // Not yet ended and not killed.
    bool IsActive() const { return Resolve() != nullptr; }
    // Active and not paused.
    bool IsPlaying() const;
    // `complete` runs it to its end first: end value, OnUpdate, OnComplete.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool operator==(const TweenHandle& other) const {
        return registry_.lock() == other.registry_.lock() && slot_ == other.slot_ && generation_ == other.generation_;
    }

protected:
    friend class TweenModule;
    friend class Sequence;

    TweenHandle(const std::shared_ptr<TweenRegistry>& registry, std::uint32_t slot, std::uint32_t generation)
        : registry_(registry), slot_(slot), generation_(generation) {}

    TweenCore* Resolve() const;
    // The tween, or nullptr with a warning that names the setting being ignored.
    TweenCore* ResolveFor(std::string_view setting) const;

    void SetPausedOf(bool paused, std::string_view operation) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, TweenLoop type) const;
    void ApplyClock(TweenClock clock) const;
    void ApplyTarget(const Object& target) const;
    void ApplyEase(Ease ease) const;
    void ApplyOnStart(std::function<void()> callback) const;
    void ApplyOnUpdate(std::function<void()> callback) const;
    void ApplyOnComplete(std::function<void()> callback) const;

    std::weak_ptr<TweenRegistry> registry_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The settings shared by tweens and sequences, returning the caller's own handle type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self SetDelay(float seconds) const { ApplyDelay(seconds); return self(); }
    // A negative count loops forever (not allowed inside a sequence); 0 counts as 1.
    Self SetLoops(int loops, TweenLoop type = TweenLoop::Restart) const { ApplyLoops(loops, type); return self(); }
    Self SetClock(TweenClock clock) const { ApplyClock(clock); return self(); }
    // Killed silently with this object, and by KillTarget on it.
    Self SetTarget(const Object& target) const { ApplyTarget(target); return self(); }
    Self OnStart(std::function<void()> callback) const { ApplyOnStart(std::move(callback)); return self(); }
    Self OnUpdate(std::function<void()> callback) const { ApplyOnUpdate(std::move(callback)); return self(); }
    Self OnComplete(std::function<void()> callback) const { ApplyOnComplete(std::move(callback)); return self(); }

protected:
    using TweenHandle::TweenHandle;

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween SetEase(Ease ease) const { ApplyEase(ease); return *this; }

private:
    friend class TweenModule;
    using TweenSettings::TweenSettings;
};

// Tweens placed on one timeline. Only tweens that have not started yet, and are in no other
// sequence, can be added; a sequence takes no more entries once it has started.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence Append(const TweenHandle& tween) const;
    // At the time of the tween added last, so both play together.
    Sequence Join(const TweenHandle& tween) const;
    Sequence Insert(float atSeconds, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

private:
    friend class TweenModule;
    using TweenSettings::TweenSettings;

    enum class Placement : std::uint8_t { End, WithLast, At };
    Sequence Place(Placement placement, float atSeconds, const TweenHandle& tween) const;
    SequenceTween* ResolveSequence(std::string_view operation) const;
};

}  // namespace engine
