#pragma once
// The scripted outcomes of one SDK operation, used one per call in order; the last one repeats
// once the list is used up, so a script of one step means "always this".

#include <cstddef>
#include <utility>
#include <vector>

namespace sdk {

template <class T>
class ScriptedSequence {
public:
    // One default step, built in place: a braced list would copy it out of a temporary.
    ScriptedSequence() : steps_(1) {}
    explicit ScriptedSequence(T always) { steps_.push_back(std::move(always)); }
    explicit ScriptedSequence(std::vector<T> steps) : steps_(std::move(steps)) {
        if (steps_.empty()) steps_.emplace_back();
    }

    const T& Next() {
        const T& step = steps_[next_];
        if (next_ + 1 < steps_.size()) ++next_;
        return step;
    }
    const std::vector<T>& steps() const { return steps_; }
    const T& first() const { return steps_.front(); }

private:
    std::vector<T> steps_;
    std::size_t next_ = 0;
};

}  // namespace sdk
