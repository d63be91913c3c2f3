/*
 * Renders small recipes to samples and measures them, since the exact waveform is not fixed: pitch
 * is read from the rate of sign changes, loudness from the RMS of a time window, and level from
 * the peak. Recipes built in code cover waves, slides, envelopes, tracks and loops. The later
 * tests go through text instead, first single notes and bars, then recipe files written to a
 * temporary folder, where the error messages are checked as closely as the results.
 */
#include "engine/audio/synth.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tf {
namespace {

// A float, so that dividing a sample count by it keeps the fraction of a second.
constexpr float kRate = kSampleRate;

SoundRecipe Tone(Wave wave, float freq, float length) {
    SoundRecipe recipe;
    recipe.duration = length;
    Voice voice;
    voice.wave = wave;
    voice.freq = freq;
    voice.continuous = true;
    recipe.voices = {voice};
    return recipe;
}

/// Sign changes per second over samples [from, to) seconds.
double CrossingRate(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * kRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
    int crossings = 0;
    // A plain wave changes sign twice a cycle, so 440 Hz reads as 880. Zero counts as positive, so
    // the samples -1, 0, 1 make one crossing and not two.
    for (std::size_t i = begin + 1; i < end; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings / (static_cast<double>(end - begin) / kRate);
}

// The end is clipped to the samples there are, but the start must lie before it: an empty window
// would divide by zero.
double Rms(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * kRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(Synth, EveryWaveRunsAtItsFrequency) {
    struct Case {
        Wave wave;
        float freq;
    };
    for (const Case& c : {Case{Wave::Sine, 440}, Case{Wave::Square, 220}, Case{Wave::Saw, 1000},
                          Case{Wave::Triangle, 330}, Case{Wave::Sine, 55}}) {
        const std::vector<float> samples = Synthesize(Tone(c.wave, c.freq, 1));
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(kRate));
        // The first and last 0.05 s are left out to keep the ends of the clip from disturbing the
        // count. For 440 Hz the rate must be within 4.4 of 880.
        EXPECT_NEAR(CrossingRate(samples, 0.05, 0.95), 2 * c.freq, 0.01 * c.freq) << "wave " << int(c.wave);
    }
}

TEST(Synth, PitchSlidesTheWayAndCurveAsked) {
    struct Case {
        float from, to;
        SlideCurve curve;
    };
    for (const Case& c : {Case{400, 1600, SlideCurve::Exponential}, Case{400, 1600, SlideCurve::Linear},
                          Case{1600, 400, SlideCurve::Exponential}}) {
        SoundRecipe recipe = Tone(Wave::Sine, c.from, 1);
        recipe.voices[0].slide = {c.to, 1, c.curve};
        const std::vector<float> samples = Synthesize(recipe);
        for (double t : {0.05, 0.5, 0.95}) {
            // Halfway from 400 to 1600 Hz the linear slide is at 1000 and the exponential one at
            // 800. These give rates of 2000 and 1600 with tolerances of 50 and 40, so one curve
            // cannot pass for the other.
            const double expected =
                c.curve == SlideCurve::Linear ? c.from + (c.to - c.from) * t : c.from * std::pow(c.to / c.from, t);
            EXPECT_NEAR(CrossingRate(samples, t - 0.02, t + 0.02), 2 * expected, 0.05 * expected) << t;
        }
    }
}

TEST(Synth, VoicesFadeInAndOutSoNothingClicks) {
    // A full-level tone asked to start and stop at once: the floors of attack and release apply.
    SoundRecipe recipe;
    Voice voice;
    voice.freq = 1000;
    voice.envelope = {0, 0, 1, 0.1f, 0};
    recipe.voices = {voice};
    recipe.gain = 1;
    const std::vector<float> samples = Synthesize(recipe);
    ASSERT_GT(samples.size(), 4000u);
    EXPECT_FLOAT_EQ(samples.front(), 0);
    EXPECT_FLOAT_EQ(samples.back(), 0);
    // Within the first and last millisecond the level stays on a ramp, not a step.
    for (int i = 0; i < 44; ++i) {
        // The start may rise no faster than a ramp of 88 samples, while the end may fall within
        // 44. For the first sample that allows about 0.021, and for the 44th 0.51 at the start
        // against 1.01 at the end.
        EXPECT_LE(std::abs(samples[static_cast<std::size_t>(i)]), (i + 1) / 88.0f + 0.01f) << i;
        EXPECT_LE(std::abs(samples[samples.size() - 1 - static_cast<std::size_t>(i)]), (i + 1) / 44.0f + 0.01f) << i;
    }
    // Cut off by the clip's length, a loud voice still ends at silence.
    recipe.duration = 0.05f;
    const std::vector<float> cut = Synthesize(recipe);
    EXPECT_FLOAT_EQ(cut.back(), 0);
}

TEST(Synth, OutputPeaksAtTheGainAndRepeatsExactly) {
    // Many loud, driven, resonant voices on top of each other.
    SoundRecipe recipe;
    recipe.gain = 0.9f;
    for (int i = 0; i < 8; ++i) {
        Voice voice;
        voice.wave = i % 2 ? Wave::Square : Wave::Noise;
        voice.freq = 100.0f * static_cast<float>(i + 1);
        voice.volume = 5;
        voice.drive = 1;
        voice.filter = {FilterKind::LowPass, 800, 3000, 20};
        voice.envelope = {0.001f, 0.2f, 0.5f, 0.1f, 0.1f};
        recipe.voices.push_back(voice);
    }
    const std::vector<float> samples = Synthesize(recipe);
    // Eight voices at volume 5 would add up to far more than 1, so the peak shows that the sum is
    // brought to the gain, neither above nor below it.
    EXPECT_FLOAT_EQ(Peak(samples), 0.9f);
    // Compared sample for sample, noise included, so a call to Synthesize must not depend on what
    // an earlier call left behind.
    EXPECT_EQ(Synthesize(recipe), samples);
}

TEST(Synth, TracksPlayTheirNotesOnTheBeat) {
    // 120 beats a minute, four beats: each step of "A4 - . A5" lasts half a second.
    SoundRecipe recipe;
    recipe.tempo = 120;
    recipe.bars = 1;
    Track track;
    Voice voice;
    voice.envelope = {0.005f, 0, 1, 0, 0.01f};
    track.instrument = {voice};
    track.pattern = {Bar::Parse("A4 - . A5")};
    recipe.tracks = {track};
    const std::vector<float> samples = Synthesize(recipe);
    EXPECT_NEAR(samples.size() / kRate, 2.0, 1e-3);
    // The window reaches across the step boundary at 0.5 s, where a gap or a change of pitch would
    // shift the count.
    EXPECT_NEAR(CrossingRate(samples, 0.1, 0.9), 880, 10);  // held into the second step
    // Starts 0.05 s into the rest so that the release of the held note, 0.01 s long, is over.
    EXPECT_LT(Rms(samples, 1.05, 1.45), 1e-3);              // the rest
    EXPECT_NEAR(CrossingRate(samples, 1.6, 1.9), 1760, 15);
}

TEST(Synth, ALoopRunsItsTailsIntoItsStartAndJoinsSmoothly) {
    // One ringing note on the last step: in a loop its ring carries on at the start.
    SoundRecipe recipe;
    recipe.bars = 1;
    Track track;
    Voice bell;
    bell.envelope = {0.002f, 0.8f, 0, 0, 0.1f};
    track.instrument = {bell};
    track.pattern = {Bar::Parse(". . . A4")};
    recipe.tracks = {track};
    // Played once, the clip is silent here because the note sits on the last step. The same recipe
    // as a loop must be audible in the same window.
    EXPECT_LT(Rms(Synthesize(recipe), 0, 0.1), 1e-4);
    recipe.loop = true;
    EXPECT_GT(Rms(Synthesize(recipe), 0, 0.1), 0.05);

    // A drone with vibrato and filtered noise returns to where it began.
    SoundRecipe drone = Tone(Wave::Saw, 97, 1.3f);
    drone.loop = true;
    drone.voices[0].vibrato = {1.7f, 2};
    drone.voices[0].filter = {FilterKind::LowPass, 600, 0, 2};
    Voice hiss;
    hiss.wave = Wave::Noise;
    hiss.continuous = true;
    hiss.filter = {FilterKind::LowPass, 300, 0, 1};
    drone.voices.push_back(hiss);
    const std::vector<float> samples = Synthesize(drone);
    float largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // The jump across the seam may be as large as the largest one inside the clip, because a saw
    // wave has steep edges of its own.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    EXPECT_GT(std::abs(samples.front()), 0.01f);  // no fade to silence at the seam
}

TEST(Synth, NotesAndStepsAreRead) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
    EXPECT_FLOAT_EQ(NoteFrequency("A#3"), NoteFrequency("Bb3"));
    // The minus sign belongs to the octave here and is not a hold. Five octaves below A4 is 440 /
    // 32 = 13.75 Hz.
    EXPECT_NEAR(NoteFrequency("A-1"), 13.75, 0.01);
    const Bar bar = Bar::Parse("C5 - . x X");
    ASSERT_EQ(bar.steps.size(), 5u);
    EXPECT_EQ(bar.steps[1].kind, Step::Kind::Hold);
    EXPECT_EQ(bar.steps[2].kind, Step::Kind::Rest);
    EXPECT_FLOAT_EQ(bar.steps[3].ratio, 1);
    // Both hits have no pitch of their own; the small letter is the softer one.
    EXPECT_LT(bar.steps[3].velocity, bar.steps[4].velocity);
    // Each of these is close to a valid step: a letter past G, a note without its octave, a
    // lower-case note, an extra digit, and a hit with an octave.
    for (const char* bad : {"H2", "C", "C#", "c4", "C44", "x2"})
        EXPECT_THROW(Bar::Parse(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Bar::Parse("   "), std::invalid_argument);
}

class RecipeFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tf_recipe_test";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "bad_sound.yaml";
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file. A later call overwrites the same file.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(RecipeFile, LoadsAClipNamedAfterItsFile) {
    const auto file = Write("gain: 0.5\nvoices:\n  - {wave: square, freq: 220, envelope: {decay: 0.2}}\n");
    const std::unique_ptr<AudioClip> clip = LoadAudioClip(file);
    EXPECT_EQ(clip->name(), "bad_sound");
    // The recipe gives just the decay of 0.2 s. The other 0.055 s come from the attack and release
    // it leaves unset.
    EXPECT_NEAR(clip->length(), 0.005 + 0.2 + 0.05, 0.002);
    EXPECT_FLOAT_EQ(Peak(clip->samples()), 0.5f);
}

TEST_F(RecipeFile, ABadRecipeNamesTheFileTheLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        int line;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"voices:\n  - wave: sine\n    envelope: {atack: 0.1}\n", 3, "unknown field \"atack\""},
        {"voices:\n  - freq: high\n", 2, "expected a number"},
        {"voices:\n  - wave: sawtooth\n", 2, "one of sine, square, saw, triangle, noise"},
        {"bars: 1\ntracks:\n  - instrument: [{}]\n    pattern: [\"C3 H2\"]\n", 4, "unknown step \"H2\""},
        {"bars: 1\ntracks:\n  - pattern: [\"C3\"]\n", 3, "missing required field \"instrument\""},
        {"gain: 2\nvoices: [{}]\n", 1, "gain: expected a peak level above 0 and at most 1"},
        {"voices:\n  - {}\n  - envelope:\n      sustain: 3\n", 4,
         "voices[1].envelope.sustain: expected a level from 0 to 1"},
        {"tracks:\n  - instrument: [{}]\n    pattern: [\"C3\"]\n", 1, "tracks need the length of the song in bars"},
        {"loop: true\nduration: 1\nvoices:\n  - continuous: true\n    slide: {to: 800}\n", 5, "cannot slide"},
        {"duration: 1\nvoices: [{continuous: true}]\n", 0, ""},  // sound: a drone with a length
        {"voices:\n  - wave: sine\n   freq: 3\n", 3, ""},        // not YAML at all
        {"gain: 0.5\n", 1, "a recipe needs voices or tracks"},
    };
    for (const Case& c : cases) {
        const auto file = Write(c.text);
        if (c.line == 0) {
            EXPECT_NO_THROW(LoadSoundRecipe(file)) << c.text;
            continue;
        }
        // Caught by hand because the message itself is checked. A recipe that loads after all
        // reaches the failure below instead of passing unnoticed.
        try {
            LoadSoundRecipe(file);
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string() + ":" + std::to_string(c.line) + ":"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace tf
