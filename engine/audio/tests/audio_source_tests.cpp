/*
 * Plays clips through audio sources, moves the engine on in frames of 0.1 s and checks the
 * commands the recording backend kept. Clip lengths are chosen as multiples of that frame, or just
 * off one, so the frame in which a voice ends can be worked out by hand. The last test builds its
 * own engine without the fixture, to see the audio module appear by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/tests/audio_test_fixture.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"

namespace engine {
namespace {

using testing::AudioTest;

TEST_F(AudioTest, CallsAreRecordedInOrderWithTimeSourceClipAndVolume) {
    std::vector<std::string> timeline;
    // Gathers the timeline's sound events alongside the backend's calls; the two counts are
    // compared at the end.
    engine.timeline().SetSink([&](const TimelineEvent& e) {
        if (e.kind == "sound") timeline.push_back(e.fields["call"].get<std::string>());
    });
    audio.clips().GenerateTone("MainTheme", 440.0f, 2.0f);
    audio.clips().GenerateTone("Click", 880.0f, 0.1f);
    AudioSource& music = MakeSource("Music");
    AudioSource& effects = MakeSource("Effects");

    // Music with its switch off still plays, at volume 0, so switching it on is heard at once.
    music.SetClip("MainTheme");
    music.SetLoop(true);
    music.SetVolume(0.0f);
    music.Play();
    Step(1);
    music.SetVolume(1.0f);
    effects.PlayOneShot("Click");
    effects.PlayOneShot("Click", 0.5f);  // overlaps the first
    // Both clicks start at 0.1 s and last 0.1 s, so they end in the first of these two frames, at
    // 0.2 s. The pause that follows is stamped 0.3 s.
    Step(2);
    music.Pause();
    Step(1);
    // No frame passes between these two calls, so both are expected at 0.4 s.
    music.UnPause();
    music.Stop();

    struct Row {
        AudioCall call;
        double seconds;
        std::string source;
        std::string clip;
        float volume;
        bool loop;
    };
    // The End rows carry the volume each one-shot was started with, 1.0 and 0.5, which tells the
    // two clicks apart.
    const Row expected[] = {
        {AudioCall::Play, 0.0, "Music", "MainTheme", 0.0f, true},
        {AudioCall::SetVolume, 0.1, "Music", "MainTheme", 1.0f, true},
        {AudioCall::PlayOneShot, 0.1, "Effects", "Click", 1.0f, false},
        {AudioCall::PlayOneShot, 0.1, "Effects", "Click", 0.5f, false},
        {AudioCall::End, 0.2, "Effects", "Click", 1.0f, false},
        {AudioCall::End, 0.2, "Effects", "Click", 0.5f, false},
        {AudioCall::Pause, 0.3, "Music", "MainTheme", 1.0f, true},
        {AudioCall::UnPause, 0.4, "Music", "MainTheme", 1.0f, true},
        {AudioCall::Stop, 0.4, "Music", "MainTheme", 1.0f, true},
    };
    // Stops the test on a different count, since the loop below indexes the expected rows by the
    // number of calls.
    ASSERT_EQ(calls().size(), std::size(expected));
    for (std::size_t i = 0; i < calls().size(); ++i) {
        const AudioCommand& call = calls()[i];
        const Row& row = expected[i];
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(call.call, row.call);
        EXPECT_NEAR(static_cast<double>(call.realMicros) / 1e6, row.seconds, 1e-9);
        EXPECT_EQ(call.source, row.source);
        EXPECT_EQ(call.sourceId, (row.source == "Music" ? music : effects).instanceId());
        EXPECT_EQ(call.clipName, row.clip);
        EXPECT_FLOAT_EQ(call.volume, row.volume);
        EXPECT_EQ(call.loop, row.loop);
    }
    EXPECT_NE(calls()[2].voice, calls()[3].voice) << "one-shots are separate voices";
    EXPECT_EQ(timeline.size(), calls().size());
}

TEST_F(AudioTest, VolumeIsClampedAndMuteSilencesWithoutStopping) {
    CapturingLogSink log;
    audio.clips().GenerateTone("Theme", 440.0f, 5.0f);
    AudioSource& source = MakeSource("Music");
    source.SetClip("Theme");
    source.Play();
    struct Case {
        float given;
        float kept;
    };
    // The order matters: NaN is refused and leaves the volume of the case before it, 0.5, while
    // infinity is clamped to 1 like any value that is too large.
    const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.given));
        source.SetVolume(c.given);
        EXPECT_EQ(source.volume(), c.kept);
        EXPECT_EQ(calls().back().volume, c.kept);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume that is not a number"));

    source.SetVolume(0.8f);
    source.SetMute(true);
    EXPECT_EQ(calls().back().call, AudioCall::SetVolume);
    EXPECT_EQ(calls().back().volume, 0.0f);
    EXPECT_TRUE(source.isPlaying());
    // The scale of 3 can't be checked while muted, as the volume is 0 either way. After unmuting,
    // a scale clamped to 1 gives 1 x 0.8 = 0.8.
    source.PlayOneShot(audio.clips().Get("Theme"), 3.0f);
    EXPECT_EQ(calls().back().volume, 0.0f) << "a muted source's one-shots are silent too";
    source.SetMute(false);
    EXPECT_FLOAT_EQ(calls().back().volume, 0.8f) << "one-shot scale clamped to 1";
    // Unmuting sends a volume for both voices, the source's own clip and the one-shot, so the last
    // two calls are looked at.
    EXPECT_FLOAT_EQ(calls()[calls().size() - 2].volume, 0.8f);
}

TEST_F(AudioTest, ClipsThatDoNotLoopEndInRealTime) {
    struct Case {
        std::string name;
        bool loop;
        bool oneShot;
        float pitch;
        float timeScale;
        int endFrame;  // first 0.1 s frame with nothing playing; -1 for never within 2 s
    };
    // The clip lasts 0.5 s, which is frame 5 at pitch 1. At pitch 2 it lasts 0.25 s, and the first
    // frame to reach that is frame 3, at 0.3 s.
    const Case cases[] = {
        {"plain", false, false, 1.0f, 1.0f, 5},
        {"plain at time scale 0", false, false, 1.0f, 0.0f, 5},
        {"double pitch", false, false, 2.0f, 1.0f, 3},
        {"looping", true, false, 1.0f, 1.0f, -1},
        {"one-shot", false, true, 1.0f, 1.0f, 5},
        {"one-shot ignores the source's loop", true, true, 1.0f, 1.0f, 5},
    };
    const auto clip = audio.clips().GenerateTone("Half", 440.0f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(c.name);
        source.SetClip(clip);
        source.SetLoop(c.loop);
        source.SetPitch(c.pitch);
        // A time scale of 0 must not change the end frame, because voices follow real time.
        engine.time().SetTimeScale(c.timeScale);
        if (c.oneShot) source.PlayOneShot(clip);
        else source.Play();
        int endFrame = -1;
        for (int frame = 1; frame <= 20 && endFrame < 0; ++frame) {
            Step(1);
            // This counts the voices of the whole module, so a voice left over from an earlier
            // case would spoil the result. The Stop at the end of the loop clears the looping one.
            if (audio.voiceCount() == 0) endFrame = frame;
            // A one-shot never counts as the source's own clip playing.
            EXPECT_EQ(source.isPlaying(), !c.oneShot && endFrame < 0) << "frame " << frame;
        }
        EXPECT_EQ(endFrame, c.endFrame);
        // For the looping clip the last call is still its Play, which shows that 20 frames of
        // looping sent nothing more to the backend.
        EXPECT_EQ(calls().back().call, c.endFrame < 0 ? AudioCall::Play : AudioCall::End);
        source.Stop();
        engine.time().SetTimeScale(1.0f);
    }
}

TEST_F(AudioTest, PlayRestartsAndPauseHoldsTheClipsTime) {
    AudioSource& source = MakeSource("Voice");
    source.SetClip(audio.clips().GenerateTone("Half", 440.0f, 0.5f));
    source.Play();
    Step(3);
    EXPECT_NEAR(source.time(), 0.3f, 1e-6f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // A restart is a stop of the old voice followed by a play under a new voice id, not a rewind
    // of the same voice.
    const std::vector<std::string> restart = {"play", "stop", "play"};
    EXPECT_EQ(CallNames(), restart);
    EXPECT_NE(calls()[0].voice, calls()[2].voice);

    // After the restart the clip plays 0.2 s, rests for five frames, then plays two more frames to
    // 0.4 s. The next frame reaches 0.5 s and ends it.
    Step(2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    Step(5);
    EXPECT_NEAR(source.time(), 0.2f, 1e-6f) << "paused time does not count";
    source.UnPause();
    Step(2);
    EXPECT_TRUE(source.isPlaying());
    Step(1);
    EXPECT_FALSE(source.isPlaying()) << "0.5 s of playing, not counting the pause";
    const std::vector<std::string> all = {"play", "stop", "play", "pause", "unpause", "end"};
    EXPECT_EQ(CallNames(), all);
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsEverythingItPlays) {
    CapturingLogSink log;
    audio.clips().GenerateTone("Long", 440.0f, 5.0f);
    AudioSource& source = MakeSource("Speaker");
    source.SetClip("Long");
    source.Play();
    source.PlayOneShot("Long");
    source.SetEnabled(false);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(source.isPlaying());
    // Two stops are expected, one for the source's own clip and one for the one-shot.
    const std::vector<std::string> stopped = {"play", "play_one_shot", "stop", "stop"};
    EXPECT_EQ(CallNames(), stopped);

    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is disabled or inactive; Play is ignored"));
    // The call count has not moved, so the refused Play sent nothing to the backend.
    EXPECT_EQ(calls().size(), stopped.size());

    source.SetEnabled(true);
    source.Play();
    engine.Destroy(source.gameObject());
    // The frame gives the destruction time to take effect before the voices are counted.
    Step(1);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_EQ(calls().back().call, AudioCall::Stop);
}

TEST_F(AudioTest, MissingClipsPlayAsSilenceWithOneWarning) {
    CapturingLogSink log;
    AudioSource& source = MakeSource("Effects");
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip to play"));
    source.PlayOneShot("Slap");
    source.PlayOneShot("Slap");
    // The two warnings are the one from Play without a clip and a single one for "Slap", although
    // it was played twice.
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u) << "one warning for the missing clip, not one per play";
    // The Play without a clip never reaches the backend, but both one-shots of the unknown clip
    // do, as silent clips of a fixed length.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].clipName, "Slap");
    EXPECT_EQ(calls()[0].clip->frequency(), 0.0f);
    EXPECT_EQ(calls()[0].clip->length(), AudioClipRegistry::kMissingClipSeconds);
}

TEST(AudioModuleOf, BringsInARecordingModuleWhenTheGameAddedNone) {
    Engine engine;
    // No audio module is added here; using the source has to bring one in. "Theme" is not
    // registered either, and its Play is still recorded.
    auto& source = engine.CreateGameObject("Music").AddComponent<AudioSource>();
    source.SetClip("Theme");
    source.Play();
    AudioModule* audio = engine.GetModule<AudioModule>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->recording(), nullptr);
    EXPECT_EQ(audio->recording()->calls().size(), 1u);
}

}  // namespace
}  // namespace engine
