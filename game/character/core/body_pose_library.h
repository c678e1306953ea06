#pragma once
// The procedural body's poses, one per animation clip, keyed by the clip's name as the character's
// animator controller spells it ("Walk", "Crouch Idle", "Attack"). A pose gives a local rotation
// (Euler degrees, x pitch, y yaw, z roll, as Quaternion::Euler takes them) for the bones it moves,
// and may shift the hips. Each moved bone follows a track over the clip's normalised time 0..1.
//
// Asset format ("character/player_poses.json"):
// {
//   "clips": {
//     "Crouch Idle": { "bones": { "Spine": [30, 0, 0] } },          // a still pose
//     "Walk": { "bones": {
//         "LeftUpperLeg": { "base": [0, 0, 0], "swing": [25, 0, 0], "phase": 0 },  // a wave:
//         //   base + swing * sin(2 pi (cycles * t + phase)); "cycles" defaults to 1
//         "Hips": [[0, 0, 0, 0], [0.5, 0, 5, 0], [1, 0, 0, 0]] },   // keys [time, x, y, z]
//       "hips": [[0, 0, -0.02, 0], [1, 0, 0, 0]] },                  // hips shift in metres
//     "Stand to Crawl": { "between": ["Idle", "Crawl Idle"] }       // eases from one to the other
//   }
// }
// The hips shift takes the same three track forms as a bone. On the base layer a bone a pose
// does not name stands straight (rotation 0); on a layer above it, a pose moves only the bones it
// names, so the slap on the upper layer leaves the legs walking.
//
// A clip with no entry holds the standing pose; moves added to the controller get theirs by
// adding entries here. Bad entries are reported (file, entry, member) and left out.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/human_body_bones.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Resources;
}

namespace Vellotrix::Abilities {

// A rotation for every bone role, and the hips shift in the last slot.
inline constexpr std::size_t kPoseChannels = static_cast<std::size_t>(engine::kHumanBoneCount) + 1;
inline constexpr std::size_t kHipsShiftChannel = kPoseChannels - 1;

struct PoseFrame {
    std::array<engine::Vector3, kPoseChannels> values{};
    std::array<bool, kPoseChannels> moved{};  // the channels the pose names

    engine::Vector3 rotation(engine::HumanBodyBones bone) const { return values[static_cast<std::size_t>(bone)]; }
    engine::Vector3 hipsShift() const { return values[kHipsShiftChannel]; }
};

// One channel over normalised time: keys (linear between them, flat outside) or a wave.
struct PoseTrack {
    struct Key {
        float time = 0.0f;
        engine::Vector3 value;
    };
    std::vector<Key> keys;  // used when not a wave
    bool wave = false;
    engine::Vector3 base;
    engine::Vector3 swing;
    float cycles = 1.0f;
    float phase = 0.0f;

    engine::Vector3 Evaluate(float time) const;
    // A wave is base + swing * sin(2 pi (cycles * t + phase)); waves of the same cycles and phase
    // share the sine.
    engine::Vector3 WaveAt(float sine) const { return base + swing * sine; }
};

// The sines of a clip's waves at one time, in the order of ClipPose::waves.
using WaveSines = std::array<float, kPoseChannels>;

// A bone's rotation over a clip, ready to be read every frame. Quaternion::Euler turns about y,
// then x, then z; the turn of an axis whose angle is the same at every time of the clip is worked
// out once, when the library is read, a turn of 0 is left out, and a bone that does not move over
// the clip keeps its whole rotation. At() gives Quaternion::Euler of the track's angles at that
// time, except that a component which is zero may have the other sign (leaving out a product with
// no turn changes nothing else): a weighted sum that starts from +0, as the body poser's does,
// comes to the same bits.
struct BoneTurns {
    struct Turn {
        std::size_t axis = 0;                       // 0 x, 1 y, 2 z
        std::optional<engine::Quaternion> steady;   // none when the angle changes over the clip
    };
    std::size_t bone = 0;
    std::optional<PoseTrack> track;  // none when the rotation is still
    std::size_t wave = 0;            // its sine's place in the clip's WaveSines, for a wave
    std::array<Turn, 3> turns{};     // in the order Quaternion::Euler applies them
    std::size_t turnCount = 0;
    engine::Quaternion still = engine::Quaternion::Identity();

    static BoneTurns Of(std::size_t bone, const PoseTrack& track);
    // At normalised time `time`, with the clip's sines at that time (ClipPose::SinesAt).
    engine::Quaternion At(float time, const WaveSines& sines) const;
};

struct ClipPose {
    std::array<std::optional<PoseTrack>, kPoseChannels> tracks;
    // "between": eases from the first clip's pose to the second's over the clip.
    std::string from;
    std::string to;
    // The bones `tracks` turns, in bone order (left empty for a "between", which is read through
    // PoseLibrary::Sample).
    std::vector<BoneTurns> turns;
    // The cycles and phase of each different wave among `turns`.
    std::vector<std::pair<float, float>> waves;

    bool between() const { return !from.empty(); }
    void SinesAt(float time, WaveSines& sines) const;
};

class PoseLibrary {
public:
    // The poses of `document`; `source` names the file in error lines.
    static std::shared_ptr<const PoseLibrary> Parse(const nlohmann::json& document, std::string_view source);
    // The asset `name` ("character/player_poses"); an empty library, reported, when it cannot be read.
    static std::shared_ptr<const PoseLibrary> Load(engine::Resources& resources, std::string_view name);

    bool Has(std::string_view clip) const { return clips_.find(clip) != clips_.end(); }
    std::size_t size() const { return clips_.size(); }
    // The clip names, in order.
    std::vector<std::string> Clips() const;
    // The pose of `clip` at normalised time `time` (0..1); nothing when the clip has no entry.
    std::optional<PoseFrame> Sample(std::string_view clip, float time) const;
    // The entry of `clip`, or null: for a reader that looks a clip up once and samples it often.
    const ClipPose* Find(std::string_view clip) const;

private:
    std::optional<PoseFrame> SampleDepth(std::string_view clip, float time, int depth) const;

    std::map<std::string, ClipPose, std::less<>> clips_;
};

}  // namespace Vellotrix::Abilities
