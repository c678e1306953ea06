#pragma once
// An engine with a tween module, stepped in whole frames of a fixed length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/tween/tween_module.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(engine.AddModule<TweenModule>(engine)) {}

    // Frames of `seconds` each (0.1 s divides every time the tests use exactly in microseconds).
    void Step(int frames = 1, double seconds = 0.1) {
        for (int i = 0; i < frames; ++i) engine.StepSeconds(seconds);
    }

    Engine engine;
    TweenModule& tweens;
    // What callbacks saw, in order.
    std::vector<std::string> events;
};

}  // namespace engine::testing
