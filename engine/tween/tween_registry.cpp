/*
 * Owns running tweens in a list and maps handles to them through reusable slots with generation
 * counters. Advance measures each tween's time on its own clock, moves it, and finishes those that
 * ended, threw or lost their target. Finishing frees the slots at once but leaves the object in
 * the list until Compact runs at the end of a step, so callbacks may kill or add tweens while the
 * list is being walked.
 */
#include "engine/tween/tween_registry.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/kernel/log.h"
#include "engine/kernel/time.h"

namespace engine {

std::int64_t TweenRegistry::NowMicros(TweenClock clock) const {
    return clock == TweenClock::Real ? time_->unscaledMicros() : time_->gameMicros();
}

std::uint32_t TweenRegistry::AllocateSlot(TweenCore& tween) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    // The generation is left alone: it was raised when the slot was released, so handles to the
    // previous occupant already fail to match.
    slots_[index].tween = &tween;
    tween.SetSlot(index);
    return index;
}

TweenCore& TweenRegistry::Add(std::unique_ptr<TweenCore> tween) {
    TweenCore& ref = *tween;
    AllocateSlot(ref);
    ref.SetClockMark(NowMicros(ref.clock()));
    running_.push_back(std::move(tween));
    ++activeCount_;
    return ref;
}

TweenCore* TweenRegistry::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& entry = slots_[slot];
    // If slot 3 was handed out with generation 1 and then released, it now holds generation 2, so
    // the old handle (3, 1) finds nothing even after reuse.
    return entry.generation == generation ? entry.tween : nullptr;
}

void TweenRegistry::ReleaseSlots(TweenCore& tween) {
    // Children of a sequence hold slots of their own, so their handles must go stale together with
    // the parent's.
    tween.ForEachChild([this](TweenCore& child) { ReleaseSlots(child); });
    Slot& slot = slots_[tween.slot()];
    // Guards against a second release, which would put the index on the free list twice and let
    // two tweens share one slot.
    if (slot.tween != &tween) return;
    slot.tween = nullptr;
    ++slot.generation;
    freeSlots_.push_back(tween.slot());
}

void TweenRegistry::Finish(TweenCore& tween) {
    // A callback may already have killed this tween; returning here keeps activeCount_ from
    // dropping twice.
    if (tween.killed()) return;
    tween.MarkKilled();
    ReleaseSlots(tween);
    --activeCount_;
}

void TweenRegistry::Advance() {
    // Tweens added by callbacks during this step wait for the next one.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Points at the tween, not at the list entry, so it survives the list growing when a
        // callback adds tweens.
        TweenCore* tween = running_[i].get();
        if (tween == nullptr || tween->killed()) continue;
        if (tween->TargetLost()) {
            Finish(*tween);
            continue;
        }
        const std::int64_t now = NowMicros(tween->clock());
        const std::int64_t delta = now - tween->clockMark();
        // Moved forward even while paused, so paused time is discarded instead of arriving as one
        // large delta on resume.
        tween->SetClockMark(now);
        if (tween->paused()) continue;
        tween->AddElapsed(delta);
        bool ended = false;
        try {
            ended = tween->Goto(tween->elapsed(), false);
        } catch (const std::exception& e) {
            log::Exception(std::string("A tween failed and was killed: ") + e.what());
            ended = true;
        } catch (...) {
            log::Exception("A tween failed with an unknown exception and was killed");
            ended = true;
        }
        if (ended) Finish(*tween);
    }
    // Erasing waits until the loop is over, which keeps its indexes steady and keeps a tween alive
    // while its own callbacks run.
    Compact();
}

void TweenRegistry::Compact() {
    std::erase_if(running_, [](const std::unique_ptr<TweenCore>& tween) { return !tween || tween->killed(); });
}

void TweenRegistry::Kill(TweenCore& tween, bool complete) {
    if (tween.killed()) return;
    if (tween.nested()) {
        log::Warning("A tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    if (complete && tween.busy()) {
        log::Warning("A tween cannot be completed from inside its own callback; it is killed instead");
        complete = false;
    }
    // With the target gone, completing would write the end value to a destroyed object, so the
    // tween is just finished.
    if (complete && !tween.TargetLost()) {
        try {
            tween.Complete();
        } catch (const std::exception& e) {
            log::Exception(std::string("A tween failed while completing: ") + e.what());
        } catch (...) {
            log::Exception("A tween failed while completing with an unknown exception");
        }
    }
    Finish(tween);
}

int TweenRegistry::KillTarget(std::uint64_t targetId, bool complete) {
    // Without this, id 0 would match any running tween that reports 0 as its target id.
    if (targetId == 0) return 0;
    int killed = 0;
    // Indexing: completing one may start others, which are appended.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        TweenCore* tween = running_[i].get();
        if (tween == nullptr || tween->killed() || tween->targetId() != targetId) continue;
        Kill(*tween, complete);
        ++killed;
    }
    return killed;
}

int TweenRegistry::KillAll(bool complete) {
    int killed = 0;
    // The count is fixed up front, so tweens started by completion callbacks survive, unlike in
    // KillTarget, which rereads the size.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = running_[i].get();
        if (tween == nullptr || tween->killed()) continue;
        Kill(*tween, complete);
        ++killed;
    }
    return killed;
}

std::unique_ptr<TweenCore> TweenRegistry::TakeForNesting(TweenCore& tween) {
    // Sequences are built right after their tweens are made: search from the newest.
    for (std::size_t i = running_.size(); i-- > 0;) {
        if (running_[i].get() != &tween) continue;
        // Leaves an empty entry behind instead of erasing, so a walk in progress keeps its place.
        // The slot is untouched, so existing handles still resolve.
        std::unique_ptr<TweenCore> taken = std::move(running_[i]);
        taken->MarkNested();
        --activeCount_;
        return taken;
    }
    return nullptr;
}

void TweenRegistry::SetClock(TweenCore& tween, TweenClock clock) {
    tween.SetClock(clock);
    // Readings of the two clocks are not comparable. With game time at 5 s and real time at 9 s,
    // keeping the old mark would add a false 4 s.
    tween.SetClockMark(NowMicros(clock));
}

}  // namespace engine
