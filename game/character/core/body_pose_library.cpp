/*
 * Reads the pose document into a map of clips and gives the pose of a clip at a normalised time.
 * Parse has PoseReader check each entry, and Prepare then works out the bone turns and shared
 * waves of every clip that is not a "between". Poses are read in two ways: Sample returns plain
 * Euler values from the tracks, while ClipPose::SinesAt followed by BoneTurns::At gives ready
 * quaternions. The two must agree, so a change to Evaluate, WaveSine or SteadyAngle affects both.
 */
#include "game/character/core/body_pose_library.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace Vellotrix::Abilities {

namespace {

using nlohmann::json;
using engine::Vector3;

constexpr float kTwoPi = 6.28318530718f;
// "between" poses may name other "between" poses; this stops a loop of them.
constexpr int kMaxBetweenDepth = 4;

// Problems are logged and answered with an empty optional, so reading goes on after a bad entry. A
// bad track costs only its own channel, a malformed pose costs the whole clip.
class PoseReader {
public:
    explicit PoseReader(std::string_view source) : source_(source) {}

    void Problem(const std::string& entry, std::string_view problem) const {
        engine::log::Error(std::string(source_) + ".json: " + entry + ": " + std::string(problem));
    }

    // A number within a float's range: a larger one would read as infinity.
    static std::optional<float> Float(const json& value) {
        const float largest = std::numeric_limits<float>::max();
        const auto read = engine::json::NumberAt(value, {}, -largest, largest);
        if (!read.ok()) return std::nullopt;
        return static_cast<float>(read.value);
    }

    // Three such numbers, after `first` more of them.
    std::optional<Vector3> Triple(const json& value, std::size_t first = 0) const {
        // The size must match exactly. With `first` 1, the key [0.5, 0, 5, 0] gives (0, 5, 0) and
        // its time is only checked, not returned.
        if (!value.is_array() || value.size() != first + 3) return std::nullopt;
        for (std::size_t i = 0; i < first; ++i)
            if (!Float(value[i])) return std::nullopt;
        const auto x = Float(value[first]);
        const auto y = Float(value[first + 1]);
        const auto z = Float(value[first + 2]);
        if (!x || !y || !z) return std::nullopt;
        return Vector3{*x, *y, *z};
    }

    // The form is told by shape: an object is a wave, three plain numbers a still pose, any other
    // array a list of keys. A list of three keys is not mistaken for a still pose, because its
    // elements are arrays.
    std::optional<PoseTrack> Track(const json& value, const std::string& entry) const {
        PoseTrack track;
        if (value.is_object()) {
            track.wave = true;
            const auto base = value.find("base");
            const auto swing = value.find("swing");
            if (base != value.end()) {
                const auto triple = Triple(*base);
                if (!triple) return Fail(entry + ".base", "must be three finite numbers");
                track.base = *triple;
            }
            if (swing == value.end()) return Fail(entry, "a wave needs 'swing'");
            const auto triple = Triple(*swing);
            if (!triple) return Fail(entry + ".swing", "must be three finite numbers");
            track.swing = *triple;
            // An unknown member does not cost the wave: a misspelt "cycles" is reported and the
            // wave runs with the default of 1.
            for (const auto& [key, member] : value.items()) {
                if (key == "base" || key == "swing") continue;
                if (key != "cycles" && key != "phase") {
                    Problem(entry + "." + key, "is not a member of a wave; ignored");
                    continue;
                }
                const auto number = Float(member);
                if (!number) return Fail(entry + "." + key, "must be a finite number");
                (key == "cycles" ? track.cycles : track.phase) = *number;
            }
            return track;
        }
        if (const auto still = Triple(value)) {
            // One key is enough for a still pose, since Evaluate holds the value flat on both
            // sides of it.
            track.keys.push_back({0.0f, *still});
            return track;
        }
        // A still pose with a bad number, such as ["a", 0, 0], also gets past this test and is
        // then reported as a bad key at [0].
        if (!value.is_array() || value.empty())
            return Fail(entry, "must be [x, y, z], a list of keys [time, x, y, z] or a wave object");
        // Starts below every legal time so that the first key passes. Equal times are allowed and
        // make a jump: with two keys at 0.5, Evaluate gives the later one from 0.5 on.
        float last = -1.0f;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto key = Triple(value[i], 1);
            const std::string where = entry + "[" + std::to_string(i) + "]";
            if (!key) return Fail(where, "a key must be [time, x, y, z] of finite numbers");
            // Can be dereferenced unchecked because Triple has already read this number.
            const float time = *Float(value[i][0]);
            if (time < 0.0f || time > 1.0f || time < last) return Fail(where, "key times must ascend within 0..1");
            last = time;
            track.keys.push_back({time, *key});
        }
        return track;
    }

    std::optional<ClipPose> Clip(const json& value, const std::string& entry) const {
        if (!value.is_object()) return FailClip(entry, "must be an object");
        ClipPose clip;
        for (const auto& [key, member] : value.items()) {
            const std::string where = entry + "." + key;
            if (key == "bones") {
                if (!member.is_object()) return FailClip(where, "must be an object of bone names");
                for (const auto& [name, track] : member.items()) {
                    const auto bone = engine::HumanBodyBoneFromName(name);
                    if (!bone || *bone == engine::HumanBodyBones::LastBone) {
                        Problem(where + "." + name, "is not a bone of the humanoid body; ignored");
                        continue;
                    }
                    if (auto parsed = Track(track, where + "." + name))
                        clip.tracks[static_cast<std::size_t>(*bone)] = std::move(*parsed);
                }
            } else if (key == "hips") {
                if (auto parsed = Track(member, where)) clip.tracks[kHipsShiftChannel] = std::move(*parsed);
            } else if (key == "between") {
                if (!member.is_array() || member.size() != 2) return FailClip(where, "must name two clips");
                // The names are only checked to be strings. Whether such clips exist is settled
                // when sampling, so a "between" may name a clip that comes later in the document.
                auto from = engine::json::StringAt(member[0], where);
                auto to = engine::json::StringAt(member[1], where);
                if (!from.ok() || !to.ok()) return FailClip(where, "must name two clips");
                clip.from = std::move(from.value);
                clip.to = std::move(to.value);
            } else {
                Problem(where, "is not a member of a pose; ignored");
            }
        }
        return clip;
    }

private:
    std::optional<PoseTrack> Fail(const std::string& entry, std::string_view problem) const {
        Problem(entry, std::string(problem) + "; track left out");
        return std::nullopt;
    }
    std::optional<ClipPose> FailClip(const std::string& entry, std::string_view problem) const {
        Problem(entry, std::string(problem) + "; pose left out");
        return std::nullopt;
    }

    // A view, so the text given to the constructor must outlive the reader.
    std::string_view source_;
};

// The phase counts whole cycles, not radians: 0.25 starts the wave at its peak, sin(pi / 2) = 1.
// Evaluate and SinesAt both call this, which keeps their sines identical.
float WaveSine(float cycles, float phase, float time) { return std::sin(kTwoPi * (cycles * time + phase)); }

// Smooth in and out, for "between" poses.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

float Axis(Vector3 v, std::size_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// -0 compares equal to 0, so only the sign bit tells them apart.
bool NegativeZero(float value) { return value == 0.0f && std::signbit(value); }

// The angle about `axis` (0 x, 1 y, 2 z) when Evaluate gives the same bits for it at every time.
std::optional<float> SteadyAngle(const PoseTrack& track, std::size_t axis) {
    if (track.wave) {
        // base + 0 * sine is base, except that a sum turns -0 into +0 and a sine of an overflowed
        // argument is not a number.
        const float base = Axis(track.base, axis);
        // A swing other than 0 counts as moving even when cycles is 0 and the angle would in fact
        // stay put.
        if (Axis(track.swing, axis) != 0.0f || NegativeZero(base)) return std::nullopt;
        // For times within 0..1 the sine's argument cannot exceed this bound, which is why SinesAt
        // clamps its time. Cycles of 1e38 overflow here, and the axis is then worked out every
        // frame.
        if (!std::isfinite(kTwoPi * (std::fabs(track.cycles) + std::fabs(track.phase)))) return std::nullopt;
        return base;
    }
    if (track.keys.empty()) return 0.0f;
    const float first = Axis(track.keys.front().value, axis);
    // A single key is returned without arithmetic, so even -0 comes through unchanged.
    if (track.keys.size() == 1) return first;
    // Between equal keys a + (a - a) * t is a, except for -0 again.
    if (NegativeZero(first)) return std::nullopt;
    for (const PoseTrack::Key& key : track.keys)
        if (const float value = Axis(key.value, axis); value != first || NegativeZero(value)) return std::nullopt;
    return first;
}

}  // namespace

Vector3 PoseTrack::Evaluate(float time) const {
    if (wave) return WaveAt(WaveSine(cycles, phase, time));
    if (keys.empty()) return Vector3::Zero();
    // These two returns also guard the search below: past them the time lies strictly between the
    // first and last key, so upper_bound finds a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // From y = 5 at 0.5 to y = 0 at 1, time 0.75 gives t = 0.5 and y = 2.5.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

// Indexed like Axis: 0 x, 1 y, 2 z.
constexpr std::array<Vector3, 3> kTurnAxes{Vector3::Right(), Vector3::Up(), Vector3::Forward()};

// Fills only the first waves.size() places and leaves the rest of `sines` as they were.
void ClipPose::SinesAt(float time, WaveSines& sines) const {
    time = std::clamp(time, 0.0f, 1.0f);
    for (std::size_t i = 0; i < waves.size(); ++i) sines[i] = WaveSine(waves[i].first, waves[i].second, time);
}

BoneTurns BoneTurns::Of(std::size_t bone, const PoseTrack& track) {
    using engine::Quaternion;
    BoneTurns result;
    result.bone = bone;
    const std::array<std::optional<float>, 3> steady{SteadyAngle(track, 0), SteadyAngle(track, 1), SteadyAngle(track, 2)};
    // Leaves `track` empty, which is how At knows that the rotation is still.
    if (steady[0] && steady[1] && steady[2]) {
        result.still = Quaternion::Euler(*steady[0], *steady[1], *steady[2]);
        return result;
    }
    result.track = track;
    // The order y, x, z must stay, since rotations do not commute. At least one axis changes here,
    // so turnCount is never 0 and At may read turns[0] unasked. A wave with base 0 and swing [25,
    // 0, 0] keeps a single turn, about x.
    for (const std::size_t axis : {std::size_t{1}, std::size_t{0}, std::size_t{2}}) {
        if (steady[axis] && *steady[axis] == 0.0f) continue;
        Turn& turn = result.turns[result.turnCount++];
        turn.axis = axis;
        if (steady[axis]) turn.steady = Quaternion::AngleAxis(*steady[axis], kTurnAxes[axis]);
    }
    return result;
}

engine::Quaternion BoneTurns::At(float time, const WaveSines& sines) const {
    using engine::Quaternion;
    if (!track) return still;
    // `wave` is a place in the waves of the clip this bone came from, so the sines must come from
    // that same clip and the same time.
    const Vector3 angles = track->wave ? track->WaveAt(sines[wave]) : track->Evaluate(std::clamp(time, 0.0f, 1.0f));
    const auto turned = [&](const Turn& turn) {
        return turn.steady ? *turn.steady : Quaternion::AngleAxis(Axis(angles, turn.axis), kTurnAxes[turn.axis]);
    };
    // The same turns in the same order as Quaternion::Euler.
    Quaternion rotation = turned(turns[0]);
    for (std::size_t i = 1; i < turnCount; ++i) rotation = rotation * turned(turns[i]);
    return rotation;
}

namespace {

// The clip's turns, for a clip that is not a "between", with the waves that share a sine.
void Prepare(ClipPose& clip) {
    // Stops before the hips shift channel, which is a translation and has no turn; it stays in
    // `tracks`.
    for (std::size_t bone = 0; bone < static_cast<std::size_t>(engine::kHumanBoneCount); ++bone) {
        if (!clip.tracks[bone]) continue;
        BoneTurns turns = BoneTurns::Of(bone, *clip.tracks[bone]);
        // A wave whose angles are all steady has lost its track by now and takes no sine.
        if (turns.track && turns.track->wave) {
            // The same bits, so the same sine.
            const auto bits = [](std::pair<float, float> wave) {
                return std::pair{std::bit_cast<std::uint32_t>(wave.first), std::bit_cast<std::uint32_t>(wave.second)};
            };
            const std::pair<float, float> wave{turns.track->cycles, turns.track->phase};
            const auto same = std::find_if(clip.waves.begin(), clip.waves.end(),
                                           [&](std::pair<float, float> other) { return bits(other) == bits(wave); });
            // Taken before push_back, which may invalidate `same`. For a new wave the distance to
            // the end is the index it is about to get. Legs with phases 0 and 0.5 take places 0
            // and 1, and an arm with phase 0 shares place 0.
            turns.wave = static_cast<std::size_t>(same - clip.waves.begin());
            if (same == clip.waves.end()) clip.waves.push_back(wave);
        }
        clip.turns.push_back(std::move(turns));
    }
}

}  // namespace

// Never returns null: a document without usable clips gives an empty library.
std::shared_ptr<const PoseLibrary> PoseLibrary::Parse(const json& document, std::string_view source) {
    auto library = std::make_shared<PoseLibrary>();
    const PoseReader reader(source);
    if (!document.is_object()) {
        reader.Problem("document", "must be an object; no poses");
        return library;
    }
    const auto clips = document.find("clips");
    if (clips == document.end() || !clips->is_object()) {
        reader.Problem("clips", "must be an object of poses by clip name; no poses");
        return library;
    }
    for (const auto& [name, value] : clips->items()) {
        auto clip = reader.Clip(value, "clips." + name);
        if (!clip) continue;
        // A "between" keeps `turns` empty even when it has bone tracks of its own, so it must be
        // read through Sample.
        if (!clip->between()) Prepare(*clip);
        library->clips_.emplace(name, std::move(*clip));
    }
    return library;
}

std::shared_ptr<const PoseLibrary> PoseLibrary::Load(engine::Resources& resources, std::string_view name) {
    const json* document = resources.LoadJson(name);
    if (document == nullptr) {
        engine::log::Error(std::string(name) + ".json: the body's poses could not be read; the body stands still");
        return std::make_shared<PoseLibrary>();
    }
    return Parse(*document, name);
}

std::vector<std::string> PoseLibrary::Clips() const {
    std::vector<std::string> names;
    for (const auto& entry : clips_) names.push_back(entry.first);
    return names;
}

// The pointer leads into the map and is good only as long as the library lives.
const ClipPose* PoseLibrary::Find(std::string_view clip) const {
    const auto found = clips_.find(clip);
    return found != clips_.end() ? &found->second : nullptr;
}

std::optional<PoseFrame> PoseLibrary::Sample(std::string_view clip, float time) const {
    return SampleDepth(clip, time, 0);
}

std::optional<PoseFrame> PoseLibrary::SampleDepth(std::string_view clip, float time, int depth) const {
    const auto found = clips_.find(clip);
    if (found == clips_.end()) return std::nullopt;
    const ClipPose& pose = found->second;
    time = std::clamp(time, 0.0f, 1.0f);
    PoseFrame frame;
    // At the depth limit the blend is skipped and only the clip's own tracks count. Each level
    // samples two clips, so one that names itself on both sides ends after 31 calls.
    if (!pose.from.empty() && depth < kMaxBetweenDepth) {
        // Both ends are taken at their time 0, whatever `time` is, so a moving clip such as a walk
        // lends its first pose only.
        const std::optional<PoseFrame> from = SampleDepth(pose.from, 0.0f, depth + 1);
        const std::optional<PoseFrame> to = SampleDepth(pose.to, 0.0f, depth + 1);
        // Time 0.25 eases to 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
        const float t = Ease(time);
        for (std::size_t i = 0; i < kPoseChannels; ++i) {
            const Vector3 a = from ? from->values[i] : Vector3::Zero();
            const Vector3 b = to ? to->values[i] : Vector3::Zero();
            frame.values[i] = a + (b - a) * t;
            // Moved when either end names the channel, since it then fades to or from 0. A spine
            // at 30 degrees in the first clip and unnamed in the second stands at 15 halfway.
            frame.moved[i] = (from && from->moved[i]) || (to && to->moved[i]);
        }
    }
    // The clip's own tracks come last and replace the blended value of their channels. Channels no
    // one names stay 0 and unmoved.
    for (std::size_t i = 0; i < kPoseChannels; ++i) {
        if (!pose.tracks[i]) continue;
        frame.values[i] = pose.tracks[i]->Evaluate(time);
        frame.moved[i] = true;
    }
    return frame;
}

}  // namespace Vellotrix::Abilities
