/*
 * Plays short clips through audio sources with the output set to none, and measures playback in
 * frames of 1/60 s, so the half-second clip at pitch 1 takes 30 of them. The SilentSource fixture
 * opens that output and owns the shared clip, to which its sources are given a plain pointer. From
 * there the tests change one condition at a time, such as pitch, looping, activity, pausing or a
 * scene load, and ask whether the source still plays or how many frames it has left.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

/// A clip of exactly `seconds`.
std::unique_ptr<AudioClip> ClipOf(float seconds) {
    auto clip = std::make_unique<AudioClip>();
    clip->duration = seconds;
    Voice voice;
    // A continuous voice leaves the length to the clip's duration. The voices and the duration are
    // set before Build() because it works from them.
    voice.continuous = true;
    clip->voices = {voice};
    clip->Build();
    return clip;
}

/// Sources with no sound device: they must still start and end on time.
class SilentSource : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Audio::Find()->Open(AudioOutput::None);
        clip = ClipOf(0.5f);
    }
    AudioSource& MakeSource(const std::string& name = "Speaker") {
        AudioSource& source = Make(name).Add<AudioSource>();
        source.SetClip(clip.get());
        return source;
    }
    /// Frames of 1/60 s until the source stops, up to `limit`.
    int FramesUntilStopped(const AudioSource& source, int limit = 600) {
        // Steps before it looks, so the result includes the frame in which the source stopped, and
        // a source that was already silent gives 1. Passing the limit gives -1, which no expected
        // count can match.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (!source.isPlaying()) return frame;
        }
        return -1;
    }
    std::unique_ptr<AudioClip> clip;
};

TEST_F(SilentSource, PlaysForTheClipsLengthAtItsPitchWhateverTheTimeScale) {
    EXPECT_FALSE(Audio::Find()->audible());
    struct Case {
        float pitch, timeScale;
        int frames;
    };
    // The frames are 0.5 s * 60 / pitch: 30 at pitch 1, 15 at pitch 2 and 60 at pitch 0.5. The
    // last case halves the time scale and still expects 30, since sound runs on unscaled time.
    for (const Case& c : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0.5f, 30}}) {
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = MakeSource();
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(FramesUntilStopped(source), c.frames) << "pitch " << c.pitch << ", time scale " << c.timeScale;
    }
}

TEST_F(SilentSource, LoopsUntilStoppedAndCountsAsPlayingWhenMuted) {
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetMute(true);
    source.Play();
    StepSeconds(3);
    EXPECT_TRUE(source.isPlaying());
    source.SetLoop(false);  // the sound plays on to the end of the clip
    EXPECT_GT(FramesUntilStopped(source), 0);
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    Step(10);
    // Ten frames are already played, so going on from there would leave 20. The full 30 show that
    // Play() rewinds.
    source.Play();  // from the start again
    EXPECT_EQ(FramesUntilStopped(source), 30);
}

TEST_F(SilentSource, NeedsAClipAndAnActiveObject) {
    AudioSource& source = Make("Empty").Add<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    AudioSource& other = MakeSource();
    other.object().SetActive(false);
    other.Play();
    EXPECT_FALSE(other.isPlaying());
    other.object().SetActive(true);
    other.Play();
    // Disabling the source, like deactivating its object below, stops a sound already under way,
    // so each part calls Play() again before it checks the next condition.
    other.SetEnabled(false);
    EXPECT_FALSE(other.isPlaying());
    other.SetEnabled(true);
    other.Play();
    other.object().SetActive(false);
    EXPECT_FALSE(other.isPlaying());
    other.object().SetActive(true);
    other.Play();
    other.SetClip(ClipOf(0.1f).get());  // a new clip stops the old one
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(SilentSource, StandsStillInTheBackground) {
    AudioSource& source = MakeSource();
    source.Play();
    Step(20);
    app().SetPaused(true);
    // These frames must not count: 20 before the pause and 10 after it make up the clip's 30.
    Step(100);
    EXPECT_TRUE(source.isPlaying());
    app().SetPaused(false);
    EXPECT_EQ(FramesUntilStopped(source), 10);
}

TEST_F(SilentSource, OnAKeptObjectPlaysOnAcrossASceneLoad) {
    app().world().SetSceneBuilder([](std::string_view, Scene&) { return true; });
    AudioSource& kept = MakeSource("Music");
    AudioSource& left = MakeSource("Left behind");
    SceneObject::DontDestroyOnLoad(kept.object());
    kept.SetLoop(true);
    kept.Play();
    left.Play();
    Scenes::Load("Next");
    Step(2);
    EXPECT_EQ(Scenes::Active().name(), "Next");
    EXPECT_TRUE(kept.isPlaying());
    // Two seconds is four times the clip's length, so the source is still playing because its loop
    // setting survived the load as well.
    StepSeconds(2);
    EXPECT_TRUE(kept.isPlaying());
}

TEST_F(SilentSource, AClonePlaysTheSameButStartsSilent) {
    AudioSource& source = MakeSource();
    source.SetVolume(0.4f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.SetMute(true);
    source.SetSpatialBlend(1);
    // Started before the cloning, so that the silent copy shows that settings are carried over and
    // playback is not.
    source.Play();
    const auto* copy = SceneObject::Instantiate(source.object()).Get<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), clip.get());
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_FLOAT_EQ(copy->spatialBlend(), 1);
    EXPECT_FALSE(copy->isPlaying());
}

/// An effect's sound starts whenever the effect's object comes on, and a plain source waits to be told.
TEST_F(SilentSource, PlaysOnEnableOnlyWhenAskedTo) {
    AudioSource& plain = MakeSource("Plain");
    AudioSource& effect = MakeSource("Effect");
    // Set after the source was added, so it first takes effect when the object is switched off and
    // on below.
    effect.playOnEnable = true;
    for (AudioSource* source : {&plain, &effect}) source->object().SetActive(false);
    Step();
    for (AudioSource* source : {&plain, &effect}) source->object().SetActive(true);
    EXPECT_FALSE(plain.isPlaying());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_GT(FramesUntilStopped(effect), 25) << "from the clip's start";
    effect.object().SetActive(false);
    effect.object().SetActive(true);
    EXPECT_TRUE(effect.isPlaying()) << "again each time it comes on";
}

}  // namespace
}  // namespace tf
