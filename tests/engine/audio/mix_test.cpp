#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tf {
namespace {

/// Renders the mix through a loopback device, as a pair of ears would hear it.
class Mix : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        audio = Audio::Find();
        audio->Open(AudioOutput::Loopback);
        SoundRecipe recipe;
        recipe.duration = 1;
        recipe.loop = true;
        Voice tone;
        tone.freq = 440;
        tone.continuous = true;
        recipe.voices = {tone};
        static_cast<SoundRecipe&>(*clip) = recipe;
        clip->Build();
    }
    AudioSource& MakeSource() {
        AudioSource& source = Make("Speaker").Add<AudioSource>();
        source.SetClip(clip.get());
        source.SetLoop(true);
        return source;
    }
    struct Level {
        double left = 0, right = 0;
        double both() const { return (left + right) / 2; }
    };
    /// Loudness (RMS) of the next 50 ms of each channel, after letting the mixer settle on
    /// what has just changed.
    Level Listen() {
        std::vector<float> settle(2 * 8192);
        audio->Render(settle);
        std::vector<float> frames(2 * kSampleRate / 20);
        audio->Render(frames);
        Level level;
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            level.left += frames[i] * frames[i];
            level.right += frames[i + 1] * frames[i + 1];
        }
        const double count = static_cast<double>(frames.size() / 2);
        level.left = std::sqrt(level.left / count);
        level.right = std::sqrt(level.right / count);
        return level;
    }

    Audio* audio = nullptr;
    std::unique_ptr<AudioClip> clip = std::make_unique<AudioClip>();
};

TEST_F(Mix, APlayingClipIsHeardUntilItStops) {
    EXPECT_TRUE(audio->audible());
    AudioSource& source = MakeSource();
    EXPECT_LT(Listen().both(), 1e-6);
    source.Play();
    Step();
    const Level playing = Listen();
    EXPECT_GT(playing.both(), 0.05);
    EXPECT_NEAR(playing.left, playing.right, 1e-3);  // not spatial: in the middle
    source.Stop();
    EXPECT_LT(Listen().both(), 1e-6);

    // A clip that ends by itself falls silent with it.
    source.SetLoop(false);
    source.Play();
    Step();
    EXPECT_GT(Listen().both(), 0.05);
    StepSeconds(1.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(Listen().both(), 1e-6);
}

TEST_F(Mix, VolumeScalesAndMuteSilences) {
    AudioSource& source = MakeSource();
    source.Play();
    Step();
    const double full = Listen().both();
    source.SetVolume(0.5f);
    EXPECT_NEAR(Listen().both() / full, 0.5, 0.02);
    Audio::SetVolume(0.5f);
    EXPECT_NEAR(Listen().both() / full, 0.25, 0.02);
    Audio::SetVolume(1);

    source.SetMute(true);
    EXPECT_LT(Listen().both(), 1e-6);
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(false);
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::muted());
    EXPECT_LT(Listen().both(), 1e-6);
    Audio::SetMuted(false);
    EXPECT_NEAR(Listen().both() / full, 0.5, 0.02);
}

TEST_F(Mix, FallsSilentInTheBackground) {
    AudioSource& source = MakeSource();
    source.Play();
    Step();
    app().SetPaused(true);
    EXPECT_LT(Listen().both(), 1e-6);
    app().SetPaused(false);
    EXPECT_GT(Listen().both(), 0.05);
}

TEST_F(Mix, ASpatialSourceIsHeardFromWhereItIs) {
    SceneObject& ears = Make("Camera");
    ears.Add<AudioListener>();
    AudioSource& source = MakeSource();
    source.SetSpatialBlend(1);
    source.transform().SetPosition({5, 0, 0});  // to the right of a listener that looks along +z
    source.Play();
    Step();
    Level level = Listen();
    EXPECT_GT(level.right, 2 * level.left);

    // Turned right to look along +x, the listener has +z on its left.
    ears.transform().SetRotation(Euler(0, 90, 0));
    source.transform().SetPosition({0, 0, 5});
    Step();
    level = Listen();
    EXPECT_GT(level.left, 2 * level.right);

    source.SetSpatialBlend(0);
    level = Listen();
    EXPECT_NEAR(level.left, level.right, 1e-3);

    // Far away, a spatial source fades.
    const double near = level.both();
    source.SetSpatialBlend(1);
    ears.transform().SetRotation(Euler(0, 0, 0));
    source.transform().SetPosition({0, 0, 8 * Audio::kFullVolumeDistance});
    Step();
    EXPECT_LT(Listen().both(), 0.3 * near);
}

}  // namespace
}  // namespace tf
