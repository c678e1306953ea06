#pragma once
// A timeline of tweens and callbacks played as one tween. Entries sit at a time inside the
// sequence; an entry's tween reads its start values when the sequence first reaches it, so an
// appended tween starts from where the one before it left the value.
//
// Playing forwards, entries are visited in the order of their times (entries at the same time in
// the order they were added) and callbacks run as the play head passes them. A yoyo pass plays
// back: tweens are visited in reverse order and callbacks do not run. Every new restart pass
// first puts the entries back to their start values, silently, in reverse order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

class SequenceTween final : public TweenCore {
public:
    SequenceTween() = default;

    // A tween at `at` microseconds; the sequence owns it from now on.
    void InsertTween(std::int64_t at, std::unique_ptr<TweenCore> tween);
    void InsertCallback(std::int64_t at, std::function<void()> callback);
    // Time added at the end, where the next Append goes.
    void ExtendBy(std::int64_t micros) { duration_ += micros; }
    // Where Append puts the next entry: the current end.
    std::int64_t appendPoint() const { return duration_; }
    // Where Join puts the next entry: the time of the last tween added.
    std::int64_t joinPoint() const { return lastInsertAt_; }

    std::int64_t CycleMicros() const override { return duration_; }
    void ForEachChild(const std::function<void(TweenCore&)>& visit) override;

private:
    struct Entry {
        std::int64_t at = 0;
        std::int64_t length = 0;
        std::unique_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
        std::int64_t shownAt = -1;  // local time last shown; -1 before it was first reached
        std::int64_t firedInCycle = -1;
    };

    void Insert(Entry entry);
    void Startup() override;
    void Render(std::int64_t cycle, std::int64_t position, bool quiet) override;
    void PlayForward(std::int64_t cycle, std::int64_t time, bool quiet);
    void PlayBackward(std::int64_t time, bool quiet);
    void Rewind();
    static std::int64_t LengthOf(const TweenCore& tween);

    std::vector<Entry> entries_;  // sorted by time, stable
    std::int64_t duration_ = 0;
    std::int64_t lastInsertAt_ = 0;
    std::int64_t playingCycle_ = 0;
};

}  // namespace engine
