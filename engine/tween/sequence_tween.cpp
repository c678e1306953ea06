/*
 * Plays a time-sorted list of tweens and callbacks by moving each child to the local time that
 * matches the sequence's play head. Render first finishes the passes already left, then shows the
 * current one through PlayForward or PlayBackward. Each entry remembers what it last showed or
 * fired, so rendering the same time twice does nothing more. Children can run user code that kills
 * the sequence, so playing stops as soon as killed() is true.
 */
#include "engine/tween/sequence_tween.h"

#include <algorithm>

#include "engine/kernel/log.h"

namespace engine {

std::int64_t SequenceTween::LengthOf(const TweenCore& tween) {
    const std::int64_t total = tween.TotalMicros();
    // The handle layer refuses endless tweens; a tween made endless after it was added plays
    // one pass.
    return total < 0 ? tween.CycleMicros() : total;
}

void SequenceTween::Insert(Entry entry) {
    // upper_bound puts a new entry behind those with the same time, which keeps them in the order
    // they were added.
    const auto position = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                           [](std::int64_t at, const Entry& e) { return at < e.at; });
    entries_.insert(position, std::move(entry));
}

void SequenceTween::InsertTween(std::int64_t at, std::unique_ptr<TweenCore> tween) {
    Entry entry;
    entry.at = at;
    entry.length = LengthOf(*tween);
    entry.tween = std::move(tween);
    duration_ = std::max(duration_, at + entry.length);
    lastInsertAt_ = at;
    Insert(std::move(entry));
}

void SequenceTween::InsertCallback(std::int64_t at, std::function<void()> callback) {
    Entry entry;
    entry.at = at;
    entry.callback = std::move(callback);
    // A late callback moves the end out to its own time. lastInsertAt_ stays, so a Join still
    // lines up with the last tween.
    duration_ = std::max(duration_, at);
    Insert(std::move(entry));
}

void SequenceTween::ForEachChild(const std::function<void(TweenCore&)>& visit) {
    for (Entry& entry : entries_)
        if (entry.tween) visit(*entry.tween);
}

void SequenceTween::Startup() {
    // Settings of the nested tweens may have changed since they were added.
    for (Entry& entry : entries_) {
        if (!entry.tween) continue;
        entry.length = LengthOf(*entry.tween);
        // The end only ever moves out: a child at 200000 that grew from 200000 to 300000 moves it
        // from 400000 to 500000, while later entries keep their times.
        duration_ = std::max(duration_, entry.at + entry.length);
    }
}

void SequenceTween::Render(std::int64_t cycle, std::int64_t position, bool quiet) {
    // Finish every pass the play head has left, so nothing in them is skipped.
    while (playingCycle_ < cycle) {
        const std::int64_t finished = playingCycle_;
        if (Backwards(finished)) {
            PlayBackward(0, quiet);
        } else {
            PlayForward(finished, duration_, quiet);
        }
        if (killed()) return;
        ++playingCycle_;
        // Only a forward pass after a forward pass needs a rewind; a backward pass starts from the
        // end state and leaves the entries at their starts.
        if (!Backwards(playingCycle_) && !Backwards(finished)) Rewind();
    }
    if (Backwards(cycle)) {
        // Position counts from the start of the pass, so 100000 into a backward pass of 400000
        // shows time 300000.
        PlayBackward(duration_ - position, quiet);
    } else {
        PlayForward(cycle, position, quiet);
    }
}

void SequenceTween::PlayForward(std::int64_t cycle, std::int64_t time, bool quiet) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (time < entry.at) break;  // sorted: nothing later is reached either
        if (entry.callback) {
            if (entry.firedInCycle == cycle) continue;
            // Marked even when quiet, so a callback passed silently does not run later in the same
            // pass.
            entry.firedInCycle = cycle;
            if (!quiet) entry.callback();
        } else {
            // A finished tween stays at its full length, which then equals shownAt and is skipped.
            // The initial -1 lets local time 0 be shown once.
            const std::int64_t local = std::min(time - entry.at, entry.length);
            if (local == entry.shownAt || entry.tween->TargetLost()) continue;
            entry.shownAt = local;
            entry.tween->Goto(local, quiet);
        }
        if (killed()) return;
    }
}

void SequenceTween::PlayBackward(std::int64_t time, bool quiet) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& entry = entries_[i];
        if (!entry.tween || !entry.tween->started() || entry.tween->TargetLost()) continue;
        const std::int64_t local = std::clamp<std::int64_t>(time - entry.at, 0, entry.length);
        if (local == entry.shownAt) continue;
        entry.shownAt = local;
        entry.tween->Goto(local, quiet);
        if (killed()) return;
    }
}

void SequenceTween::Rewind() {
    // The reverse order matters when entries share a value: the earliest entry writes its start
    // last, and that is the one that must remain.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& entry = entries_[i];
        if (!entry.tween || !entry.tween->started() || entry.tween->TargetLost()) continue;
        entry.shownAt = 0;
        entry.tween->Goto(0, true);
    }
}

}  // namespace engine
