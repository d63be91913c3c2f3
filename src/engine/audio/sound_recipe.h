#pragma once

#include "engine/core/codec.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tf {

/// Every clip is made and played at this rate, in one channel.
inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };
enum class SlideCurve { Linear, Exponential };

/// Loudness over a voice's life. Attack and release never go below a few milliseconds, so that no
/// voice starts or stops with a click.
struct Envelope {
    float attack = 0.005f;  // s, from silence to full
    float decay = 0.1f;     // s, from full down to `sustain`
    float sustain = 0;      // level held after the decay, 0..1
    float hold = 0;         // s at the sustain level, for a voice that is not a note
    float release = 0.05f;  // s, from wherever it is down to silence
    static void Describe(Type<Envelope>& type);
};

/// A glide of the frequency from the voice's own to `to`.
struct Slide {
    float to = 0;    // Hz at A4, like the voice's frequency; 0: no slide
    float time = 0;  // s; 0: over the whole voice
    SlideCurve curve = SlideCurve::Exponential;
    static void Describe(Type<Slide>& type);
};

struct Vibrato {
    float rate = 0;   // Hz
    float depth = 0;  // semitones up and down
    static void Describe(Type<Vibrato>& type);
};

/// A resonant filter whose cutoff can sweep over the voice.
struct Filter {
    FilterKind type = FilterKind::None;
    float cutoff = 1000;  // Hz at the start
    float to = 0;         // Hz at the end; 0: no sweep
    float q = 0.707f;     // resonance; 0.707 is flat
    static void Describe(Type<Filter>& type);
};

/// One oscillator with its envelope and shaping. In a track, the note transposes the voice: a
/// voice of 440 Hz plays the note itself, one of 880 Hz an octave above.
struct Voice {
    Wave wave = Wave::Sine;
    float freq = 440;   // Hz; not used by noise
    float duty = 0.5f;  // share of the cycle a square spends high
    Slide slide;
    Vibrato vibrato;
    Envelope envelope;
    Filter filter;
    float volume = 1;
    float start = 0;  // s after the clip's (or the note's) start
    float drive = 0;  // distortion, 0..1
    /// Sounds for the whole clip, without an envelope; in a loop it joins itself seamlessly.
    bool continuous = false;
    static void Describe(Type<Voice>& type);
};

/// One step of a bar: a note, a drum hit, a rest or the holding of the note before.
struct Step {
    enum class Kind { Rest, Hold, Note };
    Kind kind = Kind::Rest;
    float ratio = 1;     // frequency against A4
    float velocity = 1;  // loudness of the hit, 0..1
};

/// One bar written as text, its steps spread evenly over the bar: "C3 . E3 G3" are four quarter
/// notes with a rest; "x . x x" are drum hits ("X" is an accent); "-" holds the note before.
struct Bar {
    std::string text;
    std::vector<Step> steps;
    /// Throws `std::invalid_argument` naming the step that is not understood.
    static Bar Parse(const std::string& text);
};

template <>
struct Codec<Bar> : PlainCodec<Bar> {
    std::string Expected() const override { return "a bar of steps such as \"C3 . E3 -\""; }
    void Load(void* value, const Node& node, LoadContext&) const override;
};

/// A line of the music: an instrument (voices layered) playing its bars over and over.
struct Track {
    std::string name;  // for the reader only
    float volume = 1;
    std::vector<Voice> instrument;
    std::vector<Bar> pattern;  // bar i of the song plays pattern[i % size]
    static void Describe(Type<Track>& type);
};

/// How to make one sound: voices layered at their offsets, and, for music, tracks played by a
/// simple sequencer. The result is scaled so that its peak is `gain`.
struct SoundRecipe {
    float gain = 0.8f;   // peak level of the finished clip, up to 1
    float duration = 0;  // s; 0: until the last voice or bar ends
    bool loop = false;   // the end joins the start: tails wrap round instead of being cut
    int seed = 1;        // for noise
    std::vector<Voice> voices;
    float tempo = 120;  // beats per minute
    int beats = 4;      // beats per bar
    int bars = 0;       // length of the song in bars; 0: no tracks
    std::vector<Track> tracks;
    static void Describe(Type<SoundRecipe>& type);
};

/// A recipe that cannot be made. `path` names the field ("voices[1].envelope.attack").
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string path, const std::string& message);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Registers the names content uses for waves, filters and curves. Safe to call more than once.
void RegisterRecipeEnums();

/// The frequency of a note name ("A4" is 440 Hz, "C#3", "Bb2"); throws `std::invalid_argument`.
float NoteFrequency(const std::string& name);

}  // namespace tf
