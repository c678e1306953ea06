/*
 * Checks how the registry handles bad tone values and repeated names, and the shape of the samples
 * a clip returns. Bad values must be replaced with a warning and not refused, so each case still
 * expects a clip. A new registry and log capture for each case keep names and warnings from
 * carrying over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/audio_clip_registry.h"
#include "engine/kernel/log.h"

namespace engine {
namespace {

TEST(AudioClipRegistry, GeneratedClipsAreCheckedAndRegisteredByName) {
    struct Case {
        std::string name;
        float hz;
        float seconds;
        float amplitude;
        float expectedHz;  // 0: silence
        float expectedSeconds;
        float expectedAmplitude;
        std::string warning;  // empty: none
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"good", 440.0f, 0.5f, 0.3f, 440.0f, 0.5f, 0.3f, ""},
        {"negative hz", -5.0f, 0.5f, 0.3f, 0.0f, 0.5f, 0.0f, "tone of -5"},
        {"nan hz", kNaN, 0.5f, 0.3f, 0.0f, 0.5f, 0.0f, "Hz; using silence"},
        {"ultrasound", 30000.0f, 0.5f, 0.3f, 0.0f, 0.5f, 0.0f, "Hz; using silence"},
        {"no length", 440.0f, 0.0f, 0.3f, 440.0f, 1.0f, 0.3f, "length of 0"},
        {"too long", 440.0f, 1000.0f, 0.3f, 440.0f, 600.0f, 0.3f, "longer than 600 s"},
        {"too loud", 440.0f, 0.5f, 2.0f, 440.0f, 0.5f, 1.0f, "amplitude of 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the tone is generated, because the warning is written during that
        // call.
        CapturingLogSink log;
        AudioClipRegistry clips;
        const auto clip = clips.GenerateTone(c.name, c.hz, c.seconds, c.amplitude);
        ASSERT_NE(clip, nullptr);
        // Compares pointers: the registry must hold the very clip it returned, not an equal one.
        EXPECT_EQ(clips.Find(c.name), clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), c.expectedHz);
        EXPECT_EQ(clip->length(), c.expectedSeconds);
        EXPECT_EQ(clip->amplitude(), c.expectedAmplitude);
        if (c.warning.empty()) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
    }
}

TEST(AudioClipRegistry, LaterClipsReplaceEarlierOnesOfTheSameName) {
    AudioClipRegistry clips;
    clips.GenerateTone("Slap", 220.0f, 0.2f);
    const auto later = clips.GenerateTone("Slap", 330.0f, 0.2f);
    EXPECT_EQ(clips.Find("Slap"), later);
    EXPECT_EQ(clips.size(), 1u);
    // Names are matched with case, so this is a different, unregistered one.
    EXPECT_EQ(clips.Find("slap"), nullptr);
    CapturingLogSink log;
    clips.Add(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "null audio clip"));
}

TEST(AudioClip, TonesAreSinesThatFadeAtTheirEdgesAndSilenceIsZero) {
    const auto tone = AudioClip::Tone("A", 100.0f, 1.0f, 0.5f);
    const auto silence = AudioClip::Silence("Quiet", 1.0f);
    EXPECT_NEAR(tone->SampleAt(0.5025), 0.5f, 1e-4f);  // a crest: a quarter period past 0.5 s
    // Three quarters of the 10 ms period past 0.5 s, so a trough.
    EXPECT_NEAR(tone->SampleAt(0.5075), -0.5f, 1e-4f);
    EXPECT_EQ(tone->SampleAt(0.0), 0.0f);
    // Also a trough, hence fabs. It lies 2.5 ms before the end, halfway through the fade, so the
    // sample must stay below 0.3 instead of reaching 0.5.
    EXPECT_LT(std::fabs(tone->SampleAt(0.9975)), 0.5f * 0.6f) << "fading out over the last 5 ms";
    EXPECT_EQ(tone->SampleAt(-0.1), 0.0f);
    // The length itself already counts as outside the clip.
    EXPECT_EQ(tone->SampleAt(1.0), 0.0f);
    EXPECT_EQ(silence->SampleAt(0.5025), 0.0f);
}

}  // namespace
}  // namespace engine
