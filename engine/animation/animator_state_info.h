#pragma once
// What the animator reports about a layer: the state playing, the one being faded in, the fade
// itself and the clips with their weights. Names are text; there are no hashes.

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;      // "Air.Jump"; empty when there is no such state
    std::string fullPath;  // "<layer>.<name>", e.g. "Base.Air.Jump"
    // Seconds of one cycle at speed 1: the clip's length, or the weighted length of a blend
    // tree's clips.
    float length = 0.0f;
    // Cycles played: 0 at the start, 1 at the end of the first cycle, and on from there. It keeps
    // growing past 1 for looping and non-looping states alike; the fraction is the position in
    // the current cycle (a non-looping state holds its last frame past 1).
    float normalizedTime = 0.0f;
    // The state's speed times its speed parameter (the animator's own speed not included).
    float speed = 0.0f;
    bool loop = false;

    bool valid() const { return !name.empty(); }
    // True for the state's name, its full path, or the part of the name after its last dot.
    bool IsName(std::string_view text) const;
    std::string_view shortName() const;
};

struct AnimatorTransitionInfo {
    bool valid = false;
    float normalizedTime = 0.0f;  // progress of the fade, 0..1
    float duration = 0.0f;        // seconds
};

struct AnimatorClipInfo {
    std::string clip;
    // The clip's share of its layer: blend tree weight times the state's weight in a fade.
    float weight = 0.0f;
};

struct AnimationClip;

// A clip as a layer plays it, for readers that look at every layer each frame.
struct AnimatorPlayingClip {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;          // as AnimatorClipInfo::weight
    float normalizedTime = 0.0f;  // of the clip's state, as AnimatorStateInfo::normalizedTime
    bool loop = false;            // the state's
};

}  // namespace engine
