#pragma once
// Progress of an asynchronous scene load. Loading holds at 0.9 until activation is allowed; the
// scene then replaces the active one at the end of that frame and progress becomes 1.

#include <string>

namespace engine {

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool allowActivation_ = true;
    bool done_ = false;
};

}  // namespace engine
