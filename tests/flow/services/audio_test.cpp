/*
 * Checks how sounds share a fixed pool of emitters, from the static play call down to the rendered
 * samples. Most tests write a small sound table and spawn a manager, emitters and, where needed, a
 * music player. They then ask AudioManager for a place and look at the emitter it returns, its
 * volume, mute flag and position. The manager and the music player are also reached through static
 * instances, so scene loads and the stored mute setting affect later calls. One test uses the
 * game's real content and measures the mix, and the last has guards trigger sounds by taking
 * damage.
 */
#include "engine/audio/audio.h"
#include "enemies/enemy_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset.h"
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/audio_manager.h"
#include "flow/services/ingame_settings.h"
#include "flow/services/music_player.h"
#include "flow/services/sounds_on_damage.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

/// A manager with three emitters and a small table: a beep (priority 0), a chime (priority 1)
/// that is solo when asked, and a long loop for the music (priority 5).
class SoundPool : public testing::GameTest {
protected:
    // The content files are written before the spawn, because the components name them by path.
    // The parameter only changes the solo flag of the Money_Pickup row. Its volume range is pinned
    // to 0.8 at both ends, so tests can expect exact volumes. No Step runs here, so a test that
    // depends on started components has to step for itself.
    void Build(bool soloChime = false) {
        WriteContent("sounds/beep.yaml", "type: AudioClip\nvoices: [{wave: sine, freq: 440, envelope: {decay: 2}}]\n");
        WriteContent("sounds/loop.yaml",
                     "type: AudioClip\nloop: true\nduration: 1\nvoices: [{wave: sine, freq: 220, continuous: true}]\n");
        WriteContent("audio/pack.yaml", std::string(R"(
            type: AudioPack
            sounds:
              - {place: Enemy_Hit, clips: [sounds/beep], priority: 0}
              - {place: Money_Pickup, clips: [sounds/beep], priority: 1, volumeMin: 0.8, volumeMax: 0.8, solo: )") +
                                            (soloChime ? "true" : "false") + R"(}
              - {place: Music, clips: [sounds/loop], priority: 5}
        )");
        SceneObject& root = Spawn(R"(
            name: Audio
            components:
              - {type: AudioManager, audioPack: audio/pack}
              - {type: MusicPlayer, atPlace: Music}
            children:
              - {name: E0, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E1, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E2, components: [{type: AudioSource}, {type: AudioEmitter}]}
        )");
        manager = root.Get<AudioManager>();
        music = root.Get<MusicPlayer>();
    }
    AudioEmitter& Emitter(int i) { return *manager->emitters().at(static_cast<std::size_t>(i)).get(); }
    // Turns a returned emitter into its place in the pool, so a test can state which one was
    // chosen. The result is -1 for null or for an emitter outside the three that Build spawns.
    int IndexOf(const AudioEmitter* emitter) {
        for (int i = 0; i < 3; ++i)
            if (&Emitter(i) == emitter) return i;
        return -1;
    }
    // Counts emitters that are both playing and assigned to Music. Checking the place alone would
    // also count a music emitter that has stopped.
    int PlayingLoops() {
        int loops = 0;
        for (int i = 0; i < 3; ++i) loops += Emitter(i).IsPlaying() && Emitter(i).MyPlace() == Place::Music;
        return loops;
    }

    AudioManager* manager = nullptr;
    MusicPlayer* music = nullptr;
};

// Three calls fill the pool in order, leaving priorities 0, 1 and 5. The next Money_Pickup (1)
// takes emitter 0, as 0 is not above 1. The one after takes emitter 0 again, since equal priority
// is enough. An Enemy_Hit (0) then faces 1, 1 and 5 and gets null.
TEST_F(SoundPool, PicksAnIdleEmitterFirstThenTheFirstOfLowerOrEqualPriority) {
    Build();
    EXPECT_EQ(IndexOf(AudioManager::PlayAtPosition(Place::Enemy_Hit, {1, 0, 2}, false)), 0);
    EXPECT_EQ(Emitter(0).transform().position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(IndexOf(AudioManager::PlayAtPosition(Place::Money_Pickup, {}, false)), 1);
    EXPECT_EQ(IndexOf(AudioManager::PlayAtPosition(Place::Music, {}, true)), 2);
    // All busy now, with priorities 0, 1 and 5.
    EXPECT_EQ(IndexOf(AudioManager::PlayAtPosition(Place::Money_Pickup, {}, false)), 0);
    EXPECT_EQ(IndexOf(AudioManager::PlayAtPosition(Place::Money_Pickup, {}, false)), 0);
    EXPECT_EQ(AudioManager::PlayAtPosition(Place::Enemy_Hit, {}, false), nullptr) << "priority 0 cuts nothing of 1";
    EXPECT_EQ(AudioManager::PlayAtPosition(Place::Explosion, {}, false), nullptr) << "a slot without a row";
    EXPECT_TRUE(Emitter(2).IsPlaying()) << "the loop kept its emitter";
}

TEST_F(SoundPool, ASoloRowMutesTheOthersThatStillTakeEmitters) {
    Build(true);
    // The hit starts before the solo sound, so this also shows that a solo row mutes an emitter
    // that is already playing. The muted emitter goes on playing and stays occupied.
    AudioEmitter* hit = AudioManager::PlayAtPosition(Place::Enemy_Hit, {}, false);
    AudioEmitter* chime = AudioManager::PlayAtPosition(Place::Money_Pickup, {}, false);
    ASSERT_TRUE(hit && chime);
    EXPECT_TRUE(hit->IsPlaying());
    EXPECT_TRUE(hit->source()->mute());
    EXPECT_FALSE(chime->source()->mute());
}

TEST_F(SoundPool, AFadeRunsOnGameTimeAndAnInstantOneJumps) {
    Build();
    AudioEmitter* chime = AudioManager::PlayAtPosition(Place::Money_Pickup, {}, false);
    ASSERT_TRUE(chime);
    // The coefficient scales the row's own volume of 0.8. After 15 frames, about 0.25 s of the 0.5
    // s fade, it is near 0.5 and the volume near 0.4. Twenty more frames pass the end, where the
    // volume must rest at exactly 0.8 and not overshoot.
    chime->TransitionVolumeCoefficient(0, 1, 0.5f);
    Time::SetTimeScale(1);
    Step(15);
    EXPECT_NEAR(chime->source()->volume(), 0.4f, 0.03f);
    Step(20);
    EXPECT_FLOAT_EQ(chime->source()->volume(), 0.8f);
    // No Step follows this call, so a fade this short has to set its final value inside the call
    // itself.
    chime->TransitionVolumeCoefficient(1, 0, 0.0005f);
    EXPECT_FLOAT_EQ(chime->source()->volume(), 0);
}

TEST_F(SoundPool, DisabledAudioStillHandsOutEmittersButStartsNothing) {
    Build();
    music->PlayTheMusicOnce();
    // The music must be playing before audio is disabled, because the two cases differ: a running
    // loop is muted but keeps its emitter, while a new sound gets an emitter and a position but is
    // not started. Callers therefore still receive a usable pointer.
    AudioManager::EnableAudio(false);
    AudioEmitter* hit = AudioManager::PlayAtPosition(Place::Enemy_Hit, {3, 0, 0}, false);
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->IsPlaying());
    EXPECT_EQ(hit->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(music->musicEmitter()->IsPlaying()) << "the music plays on, muted";
    EXPECT_TRUE(music->musicEmitter()->source()->mute());
}

TEST_F(SoundPool, TheMusicStartsOncePerRunAndDucks) {
    Build();
    music->PlayTheMusicOnce();
    music->PlayTheMusicOnce();
    EXPECT_EQ(PlayingLoops(), 1);
    EXPECT_TRUE(MusicPlayer::musicStarted());
    // Thirty frames leave the volume change time to finish in each direction. The exact
    // comparisons would fail if the fade were still under way.
    music->GoSilent();
    Step(30);
    EXPECT_FLOAT_EQ(music->musicEmitter()->source()->volume(), 0.25f);
    music->GoNormal();
    Step(30);
    EXPECT_FLOAT_EQ(music->musicEmitter()->source()->volume(), 1);
}

TEST_F(SoundPool, SwitchingTheSoundOffAndOnLeavesOneLoopPlaying) {
    Build();
    IngameSettings& settings = Make("Settings").Add<IngameSettings>();
    // Lets the settings component start before the music is asked for.
    Step();
    music->PlayTheMusicOnce();
    // Several rounds are needed to catch loops that pile up: if switching on started a further
    // loop while the old one kept its emitter, the count would grow with each round.
    for (int round = 0; round < 3; ++round) {
        settings.SwitchSound();
        EXPECT_TRUE(settings.SoundMuted());
        EXPECT_FALSE(Emitter(0).audioEnabled());
        settings.SwitchSound();
        EXPECT_FALSE(settings.SoundMuted());
        EXPECT_EQ(PlayingLoops(), 1) << "round " << round;
        EXPECT_FALSE(music->musicEmitter()->source()->mute());
    }
    EXPECT_EQ(app().prefs().GetInt(IngameSettings::SOUND_MUTED), 0);
}

TEST_F(SoundPool, AGameStartedMutedPlaysNothingUntilTheSoundIsSwitchedOn) {
    // The preference is stored before the settings component exists, so that its start finds the
    // sound already muted.
    app().prefs().SetInt(IngameSettings::SOUND_MUTED, 1);
    Build();
    IngameSettings& settings = Make("Settings").Add<IngameSettings>();
    Step();
    // The request made while muted is not lost. No loop plays at first, yet switching the sound on
    // brings the count to one without a second request.
    music->PlayTheMusicOnce();
    EXPECT_EQ(PlayingLoops(), 0);
    settings.SwitchSound();
    EXPECT_EQ(PlayingLoops(), 1);
}

TEST_F(SoundPool, TheRunKeepsItsFirstPoolAndItsMusicAcrossLevels) {
    // Called here for the content files it writes, which the services template below refers to.
    // The manager and music members point into the scene spawned here, so the rest of the test
    // goes through the static instances instead.
    Build();
    WriteContent("templates/services.yaml", R"(
        children:
          - name: Audio
            components:
              - {type: AudioManager, audioPack: audio/pack, keepAcrossLoads: true}
              - {type: MusicPlayer, atPlace: Music}
            children:
              - {name: E0, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E1, components: [{type: AudioSource}, {type: AudioEmitter}]}
    )");
    const std::string level = "objects: [{template: templates/services, name: Services}]\n";
    LoadSceneYaml("level1", level);
    AudioManager* kept = AudioManager::instance().get();
    ASSERT_NE(kept, nullptr);
    MusicPlayer::instance()->PlayTheMusicOnce();
    // This local hides the fixture's member of the same name. It is kept to prove after the second
    // load that the player still holds the very same emitter.
    AudioEmitter* music = MusicPlayer::instance()->musicEmitter();
    ASSERT_NE(music, nullptr);
    LoadSceneYaml("level2", level);
    Step();
    EXPECT_EQ(AudioManager::instance().get(), kept) << "the next level's copy removed itself";
    // The second request must neither move the music to another emitter nor restart it elsewhere,
    // as the comparison after it shows.
    MusicPlayer::instance()->PlayTheMusicOnce();
    ASSERT_EQ(MusicPlayer::instance()->musicEmitter(), music);
    EXPECT_TRUE(music->IsPlaying()) << "the music plays on through the load";
    MusicPlayer::instance()->GoSilent();
    Step(30);
    EXPECT_FLOAT_EQ(music->source()->volume(), 0.25f) << "and ducks in the second level too";
}

/// The game's own sound table and services template, heard through the loopback device.
class GameMix : public testing::GameTest {
protected:
    void SetUp() override {
        // The content directory is chosen before the base SetUp runs, so the game is set up with
        // its real content and not the test's own.
        options_.contentDir = TF_GAME_CONTENT;
        GameTest::SetUp();
    }
};

TEST_F(GameMix, EverySlotHasADistinctSoundAndTheMixNeverClips) {
    AudioPack& pack = Assets::Load<AudioPack>("audio/audio_pack");
    std::vector<const AudioClip*> seen;
    // Walks the places by number from 0 to ExplosionGrenadeBoss inclusive. A place added after
    // that one is not covered until this bound is moved.
    for (int place = 0; place <= static_cast<int>(Place::ExplosionGrenadeBoss); ++place) {
        const AudioPack::AudioElement* row = pack.GetElement(static_cast<Place>(place));
        ASSERT_NE(row, nullptr) << AudioPlaceName(static_cast<Place>(place));
        ASSERT_FALSE(row->clips.empty());
        // Clips are compared by address, and only the first clip of each row counts. Two rows may
        // still share a later clip.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), row->clips[0].get()), 0)
            << AudioPlaceName(static_cast<Place>(place)) << " shares its sound";
        seen.push_back(row->clips[0].get());
    }
    for (Place varied : {Place::Run, Place::Steps, Place::Money_Pickup})
        EXPECT_LT(pack.GetElement(varied)->pitchMin, pack.GetElement(varied)->pitchMax) << AudioPlaceName(varied);

    Audio* audio = Audio::Find();
    ASSERT_NE(audio, nullptr);
    audio->Open(AudioOutput::Loopback);
    ASSERT_EQ(audio->output(), AudioOutput::Loopback);
    Spawn("name: Services\ntemplate: templates/world/level_services\n");
    MusicPlayer::instance()->PlayTheMusicOnce();
    // A busy moment: the music, steps, a kill, a coin, a door and a combo sting together.
    for (Place place : {Place::Run, Place::Enemy_Death, Place::Money_Pickup, Place::Unlock_Door, Place::VO_Rampage,
                        Place::Shoot_Pistol, Place::Explosion})
        ASSERT_NE(AudioManager::PlayAtPosition(place, {}, false), nullptr);
    float peak = 0;
    double energy = 0;
    // Holds two values for each tick of a tenth of a second, matching the six frames stepped
    // before each render. Twenty rounds cover about two seconds of sound.
    std::vector<float> frames(2 * kSampleRate / 10);
    for (int block = 0; block < 20; ++block) {
        Step(6);
        audio->Render(frames);
        for (float sample : frames) {
            peak = std::max(peak, std::abs(sample));
            energy += sample * sample;
        }
    }
    // Without this lower bound a silent render, whose peak is 0, would pass the clipping check.
    EXPECT_GT(energy, 1.0) << "something is heard";
    EXPECT_LT(peak, 1.0f) << "the mix clips";
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

/// Guards with their hit and death sounds.
class EnemySounds : public testing::EnemyTest {};

TEST_F(EnemySounds, AHitAndADeathEachSoundOnceAtTheGuard) {
    WriteContent("sounds/beep.yaml", "type: AudioClip\nvoices: [{wave: sine, freq: 440, envelope: {decay: 2}}]\n");
    WriteContent("audio/pack.yaml", R"(
        type: AudioPack
        sounds:
          - {place: Enemy_Hit, clips: [sounds/beep]}
          - {place: Enemy_Death, clips: [sounds/beep]}
    )");
    Spawn(R"(
        name: Audio
        components: [{type: AudioManager, audioPack: audio/pack}]
        children:
          - {name: E0, components: [{type: AudioSource}, {type: AudioEmitter}]}
          - {name: E1, components: [{type: AudioSource}, {type: AudioEmitter}]}
    )");
    Guard guard = MakeGuard("Guard", {3, 0, 4});
    // Two points of health make the first blow a hit and the second a death.
    guard.damageable->health = 2;
    guard.object->Add<SoundsOnDamage>();
    MakeRegistry();
    Step();
    const auto& pool = AudioManager::instance()->emitters();
    guard.damageable->DoDamage(1, {0, 0, 1}, {});
    EXPECT_EQ(pool[0]->MyPlace(), Place::Enemy_Hit);
    EXPECT_EQ(pool[0]->transform().position(), glm::vec3(3, 0, 4));
    // The second emitter is still idle, so the first blow made one sound and not two.
    EXPECT_FALSE(pool[1]->IsPlaying());
    // No frame passes between the blows, so the hit sound still holds emitter 0 and the death
    // sound goes to emitter 1.
    guard.damageable->DoDamage(1, {0, 0, 1}, {});
    EXPECT_EQ(pool[1]->MyPlace(), Place::Enemy_Death);
}

}  // namespace
}  // namespace tf
