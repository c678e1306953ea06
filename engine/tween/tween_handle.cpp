/*
 * Carries out calls made on handles by finding the tween behind them and changing it only when its
 * state allows. Each lookup starts from a weak registry reference plus slot and generation, so a
 * handle keeps nothing alive. Setters go through ResolveFor, which warns when the tween is gone,
 * while Kill and the queries stay silent. Sequence calls add the rule that neither a started nor a
 * nested sequence takes entries, and Place hands an accepted tween from the registry to the
 * sequence.
 */
#include "engine/tween/tween_handle.h"

#include <string>

#include "engine/kernel/log.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_registry.h"

namespace engine {

// The registry is held just for the lookup, so the result is for immediate use: keep the handle,
// not the pointer, across frames or callbacks.
TweenCore* TweenHandle::Resolve() const {
    const std::shared_ptr<TweenRegistry> registry = registry_.lock();
    return registry ? registry->Find(slot_, generation_) : nullptr;
}

TweenCore* TweenHandle::ResolveFor(std::string_view setting) const {
    TweenCore* tween = Resolve();
    if (tween == nullptr) log::Warning("Tween is no longer active; " + std::string(setting) + " is ignored");
    return tween;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* tween = Resolve();
    return tween != nullptr && !tween->paused();
}

void TweenHandle::Kill(bool complete) const {
    // This local reference keeps the registry alive through Kill, even if a callback run by
    // completing drops its last other owner.
    const std::shared_ptr<TweenRegistry> registry = registry_.lock();
    if (!registry) return;
    // Killing what has already ended is normal game code (a close button pressed twice).
    if (TweenCore* tween = registry->Find(slot_, generation_)) registry->Kill(*tween, complete);
}

void TweenHandle::Pause() const { SetPausedOf(true, "Pause"); }

void TweenHandle::Play() const { SetPausedOf(false, "Play"); }

void TweenHandle::SetPausedOf(bool paused, std::string_view operation) const {
    TweenCore* tween = ResolveFor(operation);
    if (tween == nullptr) return;
    if (tween->nested()) {
        log::Warning("A tween inside a sequence plays with the sequence; " + std::string(operation) + " is ignored");
        return;
    }
    tween->SetPaused(paused);
}

void TweenHandle::ApplyDelay(float seconds) const {
    if (TweenCore* tween = ResolveFor("SetDelay")) {
        // Played time is position minus delay, so a later change would make the value jump: 0.2 s
        // in with no delay, a new delay of 0.1 s would throw it back to 0.1 s.
        if (tween->started()) {
            log::Warning("A tween's delay cannot change once it has started; SetDelay is ignored");
            return;
        }
        tween->SetDelayMicros(TweenSecondsToMicros(seconds, "delay"));
    }
}

void TweenHandle::ApplyLoops(int loops, TweenLoop type) const {
    if (TweenCore* tween = ResolveFor("SetLoops")) {
        // Place refuses endless tweens when they are added, and this stops one from becoming
        // endless afterwards. Finite counts still pass.
        if (loops < 0 && tween->nested()) {
            log::Warning("A tween inside a sequence cannot loop forever; SetLoops is ignored");
            return;
        }
        tween->SetLoops(loops, type);
    }
}

void TweenHandle::ApplyClock(TweenClock clock) const {
    TweenCore* tween = ResolveFor("SetClock");
    if (tween == nullptr) return;
    if (tween->nested()) {
        log::Warning("A tween inside a sequence follows the sequence's clock; SetClock is ignored");
        return;
    }
    if (const std::shared_ptr<TweenRegistry> registry = registry_.lock()) registry->SetClock(*tween, clock);
}

void TweenHandle::ApplyTarget(const Object& target) const {
    if (TweenCore* tween = ResolveFor("SetTarget")) tween->SetTarget(target);
}

void TweenHandle::ApplyEase(Ease ease) const {
    if (TweenCore* tween = ResolveFor("SetEase")) tween->SetEase(ease);
}

void TweenHandle::ApplyOnStart(std::function<void()> callback) const {
    if (TweenCore* tween = ResolveFor("OnStart")) tween->SetOnStart(std::move(callback));
}

void TweenHandle::ApplyOnUpdate(std::function<void()> callback) const {
    if (TweenCore* tween = ResolveFor("OnUpdate")) tween->SetOnUpdate(std::move(callback));
}

void TweenHandle::ApplyOnComplete(std::function<void()> callback) const {
    if (TweenCore* tween = ResolveFor("OnComplete")) tween->SetOnComplete(std::move(callback));
}

// ---------------------------------------------------------------- sequences

SequenceTween* Sequence::ResolveSequence(std::string_view operation) const {
    // By the time this gives nullptr a warning has been logged, so callers simply do nothing.
    TweenCore* core = ResolveFor(operation);
    if (core == nullptr) return nullptr;
    if (core->started()) {
        log::Warning("A sequence takes no entries once it has started; " + std::string(operation) + " is ignored");
        return nullptr;
    }
    if (core->nested()) {
        log::Warning("A sequence inside another sequence takes no more entries; " + std::string(operation) +
                     " is ignored");
        return nullptr;
    }
    return static_cast<SequenceTween*>(core);  // only sequences have Sequence handles
}

Sequence Sequence::Place(Placement placement, float atSeconds, const TweenHandle& handle) const {
    SequenceTween* sequence = ResolveSequence("adding a tween");
    const std::shared_ptr<TweenRegistry> registry = registry_.lock();
    if (sequence == nullptr || !registry) return *this;
    // Plain Resolve, so that a dead tween gives one warning with its reason and not two.
    TweenCore* tween = handle.Resolve();
    std::string_view refusal;
    // The null test comes first because the later ones read the tween. A refusal leaves tween and
    // sequence unchanged, and the returned handle lets the chain go on.
    if (tween == nullptr) {
        refusal = "it is no longer active";
    } else if (tween == sequence) {
        refusal = "a sequence cannot contain itself";
    } else if (tween->nested()) {
        refusal = "it is already in a sequence";
    } else if (tween->started()) {
        refusal = "it has already started";
    } else if (tween->TotalMicros() < 0) {
        // An endless tween has no end to place later entries after. One of zero length that is set
        // to loop forever totals a single pass and is accepted.
        refusal = "it loops forever";
    }
    if (!refusal.empty()) {
        log::Warning("Tween not added to the sequence: " + std::string(refusal));
        return *this;
    }
    std::int64_t at = 0;
    switch (placement) {
        case Placement::End: at = sequence->appendPoint(); break;
        case Placement::WithLast: at = sequence->joinPoint(); break;
        case Placement::At: at = TweenSecondsToMicros(atSeconds, "insert time"); break;
    }
    // The sequence is killed with the target of its first tween unless it was given its own.
    if (!sequence->hasTarget() && tween->hasTarget() && !tween->TargetLost()) sequence->AdoptTargetOf(*tween);
    // From here on the sequence holds the tween, so every refusal has to come before this line.
    sequence->InsertTween(at, registry->TakeForNesting(*tween));
    return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) const { return Place(Placement::End, 0.0f, tween); }

Sequence Sequence::Join(const TweenHandle& tween) const { return Place(Placement::WithLast, 0.0f, tween); }

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
    return Place(Placement::At, atSeconds, tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    // The sequence is resolved first, so a refused call does not also warn about its seconds. An
    // invalid interval counts as 0 and adds no time.
    if (SequenceTween* sequence = ResolveSequence("AppendInterval"))
        sequence->ExtendBy(TweenSecondsToMicros(seconds, "interval"));
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (SequenceTween* sequence = ResolveSequence("AppendCallback"))
        sequence->InsertCallback(sequence->appendPoint(), std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    // A negative or non-finite time logs a warning and places the callback at time 0, the start of
    // the sequence.
    if (SequenceTween* sequence = ResolveSequence("InsertCallback"))
        sequence->InsertCallback(TweenSecondsToMicros(atSeconds, "insert time"), std::move(callback));
    return *this;
}

}  // namespace engine
