#pragma once
// A component that writes each hook it receives into a shared journal, for tests of the
// lifecycle and the frame order.

#include <string>
#include <vector>

#include "engine/kernel/engine.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(GameObject& owner, Journal& journal, std::string label)
        : Component(owner), journal_(&journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

private:
    Journal* journal_;
    std::string label_;
};

// Only the lines of one label, without the label.
inline std::vector<std::string> LinesOf(const Journal& journal, const std::string& label) {
    std::vector<std::string> lines;
    for (const std::string& line : journal)
        if (line.rfind(label + ".", 0) == 0) lines.push_back(line.substr(label.size() + 1));
    return lines;
}

inline bool Contains(const Journal& journal, const std::string& line) {
    for (const std::string& entry : journal)
        if (entry == line) return true;
    return false;
}

}  // namespace engine::testing
