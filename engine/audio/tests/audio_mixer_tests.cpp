/*
 * Mixes hand-made voices at a low sample rate and compares the buffer and the voices' positions
 * with values worked out by hand. No audio device or module is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {
namespace {

constexpr int kRate = 1000;  // one sample a millisecond keeps positions easy to read

TEST(AudioMixer, SumsPlayingVoicesScaledByGainAndClampsTheResult) {
    const auto tone = AudioClip::Tone("A", 50.0f, 1.0f, 0.6f);
    std::vector<MixVoice> voices = {
        {1, tone, 0.0, 0.5f, 1.0f, false, false},
        {2, tone, 0.0, 1.0f, 1.0f, false, false},
        {3, tone, 0.0, 1.0f, 1.0f, false, true},  // paused: silent and stays where it is
    };
    // Filled with 7 so that a mixer adding to old contents instead of clearing them would fail.
    std::vector<float> out(100, 7.0f);
    MixVoices(voices, out, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The gains 0.5 and 1.0 add up to 1.5; the paused voice adds nothing.
        const float expected = 1.5f * tone->SampleAt(static_cast<double>(i) / kRate);
        EXPECT_NEAR(out[i], std::clamp(expected, -1.0f, 1.0f), 1e-5f) << "sample " << i;
    }
    EXPECT_FLOAT_EQ(out[5], 0.9f);    // a crest: 0.6 x 1.5
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_NEAR(voices[0].position, 0.1, 1e-9);
    EXPECT_EQ(voices[2].position, 0.0);

    voices = {{1, AudioClip::Tone("Loud", 50.0f, 1.0f, 1.0f), 0.0, 1.0f, 1.0f, false, false},
              {2, AudioClip::Tone("Loud", 50.0f, 1.0f, 1.0f), 0.0, 1.0f, 1.0f, false, false}};
    MixVoices(voices, out, kRate);
    EXPECT_EQ(out[5], 1.0f) << "two full-scale crests clamp to 1";
    // Sample 15 is three quarters through the 20 ms period, where both tones are at their trough.
    EXPECT_EQ(out[15], -1.0f);
}

TEST(AudioMixer, VoicesRunOutOrWrapRoundAndPitchSetsTheirSpeed) {
    const auto shortTone = AudioClip::Tone("Short", 50.0f, 0.05f, 1.0f);
    std::vector<MixVoice> voices = {
        {1, shortTone, 0.0, 1.0f, 1.0f, false, false},
        {2, shortTone, 0.0, 1.0f, 1.0f, true, false},
        {3, shortTone, 0.0, 1.0f, 2.0f, true, false},
    };
    std::vector<float> out(80);
    MixVoices(voices, out, kRate);
    ASSERT_EQ(voices.size(), 2u) << "the voice that does not loop is removed once it has run out";
    // Removal shifts the rest down, so index 0 now holds the first looping voice.
    EXPECT_EQ(voices[0].id, 2u);
    EXPECT_NEAR(voices[0].position, 0.03, 1e-6);  // 80 ms into a 50 ms loop
    // 160 ms is three rounds of 50 ms and 10 ms more.
    EXPECT_NEAR(voices[1].position, 0.01, 1e-6);  // twice as fast: 160 ms
}

}  // namespace
}  // namespace engine
