/*
 * Renders a recipe into one buffer of samples by adding its voices on top of each other.
 * Synthesize validates the recipe, sizes the buffer, adds the recipe's own voices and then the
 * notes of its tracks through a shared Output, fades the ends of a clip that does not loop, and
 * scales the peak to the gain. A voice passes through oscillator, filter, level and drive in that
 * order. Validation must come first, since the rendering code divides by the tempo and by list
 * sizes without testing them.
 */
#include "engine/audio/synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tf {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kMinAttack = 0.002f;   // s; anything sharper clicks
constexpr float kMinRelease = 0.005f;  // s
constexpr float kClipFadeIn = 0.002f;  // s, over the first samples of a clip that does not loop
constexpr float kClipFadeOut = 0.005f;
constexpr float kLoopWarmUp = 0.25f;  // s a looping drone runs before the clip, to settle its filter
constexpr float kMaxLength = 120;     // s
constexpr int kFilterUpdate = 16;     // samples between updates of a sweeping filter

// Each step can be undone (adding, xor with a right shift, multiplying by an odd number), so two
// different inputs never give the same output. The arithmetic is unsigned and may wrap freely.
std::uint64_t Scramble(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

/// White noise as a function of the sample index, so that a loop can repeat it exactly.
float NoiseAt(std::uint64_t seed, std::int64_t index) {
    const std::uint64_t bits = Scramble(seed ^ Scramble(static_cast<std::uint64_t>(index)));
    // The top 24 bits fit a float exactly. Divided by 2^23 they run from 0 to just below 2, so the
    // noise lies from -1 up to but not including 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1 << 23) - 1.0f;
}

// Gives each sound its own noise. The recipe's voices use 0 for a and their index for b; tracks
// use their index plus 1, the instrument's voice and the note's number, so the two groups never
// share a combination. The shifts keep b clear of c as long as b is below 2^20.
std::uint64_t SeedOf(int recipeSeed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
    return Scramble(Scramble(Scramble(static_cast<std::uint64_t>(recipeSeed)) ^ a) ^ (b << 20) ^ (c << 40));
}

/// Softens the jumps of square and saw waves, which would otherwise alias into a hiss.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Oscillate(const Voice& voice, double phase, double dt, std::uint64_t seed, std::int64_t index) {
    switch (voice.wave) {
        case Wave::Sine:
            return std::sin(static_cast<float>(kTwoPi * phase));
        case Wave::Square: {
            const double duty = voice.duty;
            double value = phase < duty ? 1.0 : -1.0;
            // The rise at phase 0 adds the correction and the fall at the duty point subtracts it.
            // The shifted phase puts the fall at 0: with a duty of 0.25, phase 0.25 gives
            // fmod(1.0, 1.0) = 0.
            value += PolyBlep(phase, dt);
            value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
            return static_cast<float>(value);
        }
        case Wave::Saw:
            return static_cast<float>(2 * phase - 1 - PolyBlep(phase, dt));
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jumps, so
            // it needs no correction.
            return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
        case Wave::Noise:
            return NoiseAt(seed, index);
    }
    return 0;
}

/// A two-pole filter after the well-known cookbook formulas.
class Biquad {
public:
    // Replaces the coefficients but keeps z1_ and z2_, so a sweep can call it in the middle of a
    // sound without losing the filter's memory. The cutoff stays below half the sample rate, where
    // sin(w0) reaches 0 and the damping vanishes; the floor on q keeps alpha finite.
    void Set(FilterKind kind, double cutoff, double q) {
        const double w0 = kTwoPi * std::clamp(cutoff, 10.0, 0.45 * kRate) / kRate;
        const double cosw = std::cos(w0);
        const double alpha = std::sin(w0) / (2 * std::max(q, 0.05));
        const double a0 = 1 + alpha;
        switch (kind) {
            case FilterKind::LowPass:
                b0_ = b2_ = (1 - cosw) / 2 / a0;
                b1_ = (1 - cosw) / a0;
                break;
            case FilterKind::HighPass:
                b0_ = b2_ = (1 + cosw) / 2 / a0;
                b1_ = -(1 + cosw) / a0;
                break;
            case FilterKind::BandPass:
                b0_ = alpha / a0;
                b1_ = 0;
                b2_ = -alpha / a0;
                break;
            case FilterKind::None:
                b0_ = 1;
                b1_ = b2_ = 0;
                break;
        }
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
        // The feedback terms above were worked out from the cutoff and would still colour the
        // sound, so they are cleared to let it pass unchanged.
        if (kind == FilterKind::None) a1_ = a2_ = 0;
    }
    float Process(float x) {
        const double y = b0_ * x + z1_;
        // z1_ must be updated before z2_, because it takes in the z2_ left by the previous sample.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

float Drive(float x, float drive) {
    if (drive <= 0) return x;
    const float k = 1 + 9 * drive;
    return std::tanh(k * x) / std::tanh(k);
}

/// The envelope's times with their floors applied, and the note length it is held for.
struct Shape {
    double attack, decay, sustain, release, gate;

    /// `gate` < 0: the voice's own length (attack, decay and hold).
    Shape(const Envelope& envelope, double noteGate) {
        attack = std::max(envelope.attack, kMinAttack);
        sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
        // Falling to a lower level takes time too, or the fall itself clicks.
        decay = std::max(envelope.decay, sustain < 1 ? kMinRelease : 0.0f);
        release = std::max(envelope.release, kMinRelease);
        // With the default envelope the voice's own gate is 0.005 + 0.1 + 0 = 0.105 s, and with
        // the release of 0.05 s it lasts 0.155 s.
        gate = noteGate >= 0 ? noteGate : attack + decay + std::max(envelope.hold, 0.0f);
        // A voice that sustains nothing rings out its decay, however short the note.
        if (sustain <= 0) gate = std::max(gate, attack + decay);
    }
    double length() const { return gate + release; }
    // The level while the gate is open. The decay is squared, so it drops fast and flattens out as
    // it nears the sustain level: halfway down to a sustain of 0.5 it is at 0.5 + 0.5 * 0.25 =
    // 0.625.
    double Held(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) {
            const double x = 1 - (t - attack) / decay;
            return sustain + (1 - sustain) * x * x;
        }
        return sustain;
    }
    // The release falls from the level reached when the gate closed, so a short note does not
    // jump. With a sustain above 0, an attack of 0.2 s and a gate of 0.1 s, it starts from 0.5.
    double At(double t) const {
        if (t < gate) return Held(t);
        const double x = 1 - (t - gate) / release;
        return x <= 0 ? 0 : Held(gate) * x * x;
    }
};

/// The frequency of a voice over time: its slide and vibrato, worked out once per voice.
class Pitch {
public:
    // The ratio scales both ends of the slide, so a transposed note glides over the same interval.
    // It cancels out of the logarithm, which can therefore use the written frequencies. The
    // vibrato's depth is turned from semitones into octaves for exp2.
    Pitch(const Voice& voice, double ratio, double slideTime, double vibratoRate)
        : from_(voice.freq * ratio),
          to_(voice.slide.to * ratio),
          slideTime_(slideTime),
          linear_(voice.slide.curve == SlideCurve::Linear),
          logRatio_(voice.slide.to > 0 ? std::log(voice.slide.to / voice.freq) : 0),
          vibratoRate_(vibratoRate),
          vibratoDepth_(voice.vibrato.depth / 12.0) {}

    double At(double t) const {
        double freq = from_;
        if (to_ > 0) {
            // Stopping at 1 holds the target frequency once the slide is over.
            const double u = std::min(t / slideTime_, 1.0);
            // Halfway from 440 Hz to 110 Hz the linear curve is at 275 Hz and the exponential one
            // at 220 Hz, an equal interval from both ends.
            freq = linear_ ? from_ + (to_ - from_) * u : from_ * std::exp(logRatio_ * u);
        }
        // The swing is even in pitch, not in hertz: a depth of 1 semitone multiplies the frequency
        // by about 0.944 to 1.059.
        if (vibratoRate_ > 0 && vibratoDepth_ != 0)
            freq *= std::exp2(vibratoDepth_ * std::sin(static_cast<float>(kTwoPi * vibratoRate_ * t)));
        return freq;
    }

private:
    double from_, to_, slideTime_;
    bool linear_;
    double logRatio_, vibratoRate_, vibratoDepth_;
};

/// A filter whose cutoff sweeps over the voice, or stays put.
class SweptFilter {
public:
    SweptFilter(const Filter& filter, double length) : filter_(filter), length_(length) {
        if (on()) biquad_.Set(filter.type, filter.cutoff, filter.q);
    }
    bool on() const { return filter_.type != FilterKind::None; }
    float Process(float x, std::int64_t index, double t) {
        // Index 0 also updates, so the sweep begins exactly at the cutoff. The path is geometric:
        // halfway from 200 Hz to 3200 Hz it is at 800 Hz. Between updates the coefficients stand
        // still, which spares a sine, a cosine and a power per sample.
        if (filter_.to > 0 && index % kFilterUpdate == 0) {
            const double u = std::clamp(t / length_, 0.0, 1.0);
            biquad_.Set(filter_.type, filter_.cutoff * std::pow(filter_.to / filter_.cutoff, u), filter_.q);
        }
        return biquad_.Process(x);
    }

private:
    // Held by reference, so the voice this filter belongs to must outlive the object.
    const Filter& filter_;
    double length_;
    Biquad biquad_;
};

/// Where rendered samples go: cut at the clip's end, or wrapped round for a loop.
struct Output {
    std::vector<float>& samples;
    bool wrap;
    void Add(std::int64_t index, float value) {
        const auto count = static_cast<std::int64_t>(samples.size());
        // The remainder of a negative index is itself negative, hence the second round: in a loop
        // of 100 samples, -1 becomes 99. The buffer must not be empty, or this divides by zero.
        if (wrap) index = ((index % count) + count) % count;
        if (index >= 0 && index < count) samples[static_cast<std::size_t>(index)] += value;
    }
};

/// One voice that starts, plays its envelope and ends: a sound effect's layer or a note.
void RenderEvent(const Voice& voice, double ratio, float gain, double noteGate, std::uint64_t seed,
                 std::int64_t startSample, Output& out) {
    const Shape shape(voice.envelope, noteGate);
    const double length = shape.length();
    const auto count = static_cast<std::int64_t>(std::ceil(length * kRate));
    // A slide time of 0 spreads the glide over the whole event, release included.
    const Pitch pitch(voice, ratio, voice.slide.time > 0 ? voice.slide.time : length, voice.vibrato.rate);
    SweptFilter filter(voice.filter, length);
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double dt = pitch.At(t) / kRate;
        float x = Oscillate(voice, phase, dt, seed, i);
        phase += dt;
        // The oscillators expect a phase from 0 up to 1; taking off the whole cycles also keeps it
        // precise in a long sound.
        phase -= std::floor(phase);
        if (filter.on()) x = filter.Process(x, i, t);
        // The envelope comes before the drive, so the distortion eases as the sound fades. The
        // volume comes after it and changes only the loudness.
        x = Drive(x * static_cast<float>(shape.At(t)), voice.drive);
        out.Add(startSample + i, x * voice.volume * gain);
    }
}

/// A voice that sounds to the clip's end. In a loop its pitch is nudged so that it makes a whole
/// number of cycles per loop, and it starts before the clip so that its filter has settled.
void RenderContinuous(const Voice& voice, std::uint64_t seed, bool loop, Output& out) {
    const auto clipCount = static_cast<std::int64_t>(out.samples.size());
    const double clipLength = static_cast<double>(clipCount) / kRate;
    const std::int64_t first = loop ? 0 : static_cast<std::int64_t>(std::llround(voice.start * kRate));
    const double length = static_cast<double>(clipCount - first) / kRate;
    // A voice that starts at or after the end of the clip has nothing to play.
    if (length <= 0) return;
    double vibratoRate = voice.vibrato.rate;
    double tune = 1;
    if (loop) {
        // The vibrato must also fit the loop in whole swings, at least one: 5.3 Hz over 2 s makes
        // 10.6 swings, rounded to 11, which gives 5.5 Hz.
        if (vibratoRate > 0) vibratoRate = std::max(1.0, std::round(vibratoRate * clipLength)) / clipLength;
        const Pitch untuned(voice, 1, clipLength, vibratoRate);
        double cycles = 0;
        // Adds up the same phase steps as the rendering below, because vibrato shifts the average
        // away from the written frequency.
        for (std::int64_t i = 0; i < clipCount; ++i) cycles += untuned.At(static_cast<double>(i) / kRate) / kRate;
        // A sum of 440.3 cycles gives a tune of 440 / 440.3, so the phase is back where it began
        // at the seam. Half a cycle or less could round to 0 and stop the oscillator, so such a
        // voice stays untuned.
        if (cycles > 0.5) tune = std::round(cycles) / cycles;
    }
    const Shape shape(voice.envelope, -1);
    const double fadeOutFrom = length - shape.release;
    const std::int64_t warmUp = loop ? static_cast<std::int64_t>(kLoopWarmUp * kRate) : 0;
    const Pitch pitch(voice, tune, voice.slide.time > 0 ? voice.slide.time : length, vibratoRate);
    SweptFilter filter(voice.filter, length);
    double phase = 0;
    for (std::int64_t i = -warmUp; i < clipCount - first; ++i) {
        // The warm-up takes its times from the end of the loop, so noise and vibrato run straight
        // into sample 0: in a loop of 44100 samples, -1 reads 44099. The double remainder also
        // serves a loop shorter than the warm-up.
        const std::int64_t at = loop ? ((i % clipCount) + clipCount) % clipCount : i;
        const double t = static_cast<double>(at) / kRate;
        const double dt = pitch.At(t) / kRate;
        float x = Oscillate(voice, phase, dt, seed, at);
        phase += dt;
        phase -= std::floor(phase);
        if (filter.on()) x = filter.Process(x, at, t);
        // The warm-up only moves the phase and the filter's state; nothing of it reaches the clip.
        if (i < 0) continue;
        double level = 1;
        if (!loop) {
            if (t < shape.attack) level = t / shape.attack;
            // Taking the lower of the two ramps lets them overlap when the voice is too short for
            // both.
            if (t > fadeOutFrom) level = std::min(level, std::max(0.0, (length - t) / shape.release));
        }
        x = Drive(x * static_cast<float>(level), voice.drive);
        out.Add(first + i, x * voice.volume);
    }
}

double EventEnd(const Voice& voice) {
    return voice.start + Shape(voice.envelope, -1).length();
}

// In seconds: 4 beats at 120 per minute make a bar of 2 s.
double BarLength(const SoundRecipe& recipe) {
    return recipe.beats * 60.0 / recipe.tempo;
}

// A given duration wins, even if it cuts voices short. Otherwise the later of the song's end and
// the last event's end counts. Continuous voices have no end of their own, and the tails of track
// notes do not lengthen the clip.
double ClipLength(const SoundRecipe& recipe) {
    if (recipe.duration > 0) return recipe.duration;
    double end = recipe.bars > 0 ? recipe.bars * BarLength(recipe) : 0;
    for (const Voice& voice : recipe.voices)
        if (!voice.continuous) end = std::max(end, EventEnd(voice));
    return end;
}

// Lays out the whole song as notes before rendering any, because a hold in a later step or bar can
// still lengthen a note.
void RenderTrack(const SoundRecipe& recipe, const Track& track, std::size_t trackIndex, Output& out) {
    struct Note {
        double start, gate;
        float ratio, velocity;
    };
    std::vector<Note> notes;
    bool open = false;  // the last note may still be held
    const double barLength = BarLength(recipe);
    for (int bar = 0; bar < recipe.bars; ++bar) {
        const Bar& written = track.pattern[static_cast<std::size_t>(bar) % track.pattern.size()];
        // Bars may differ in their number of steps: in a bar of 2 s, 4 steps last 0.5 s each and 8
        // last 0.25 s.
        const double stepLength = barLength / static_cast<double>(written.steps.size());
        for (std::size_t k = 0; k < written.steps.size(); ++k) {
            const Step& step = written.steps[k];
            if (step.kind == Step::Kind::Note) {
                notes.push_back(
                    {bar * barLength + static_cast<double>(k) * stepLength, stepLength, step.ratio, step.velocity});
                open = true;
            } else if (step.kind == Step::Kind::Hold && open) {
                // The open flag outlives the bar line, so a hold at the start of a bar extends the
                // last note of the bar before. It is set only once a note exists, so back() is
                // valid; a hold after a rest counts as a rest.
                notes.back().gate += stepLength;
            } else {
                open = false;
            }
        }
    }
    for (std::size_t n = 0; n < notes.size(); ++n)
        for (std::size_t v = 0; v < track.instrument.size(); ++v) {
            const Voice& voice = track.instrument[v];
            // Rounded from the time since the start of the song, so rounding errors do not add up
            // from note to note.
            const auto start = static_cast<std::int64_t>(std::llround((notes[n].start + voice.start) * kRate));
            RenderEvent(voice, notes[n].ratio, notes[n].velocity * track.volume, notes[n].gate,
                        SeedOf(recipe.seed, trackIndex + 1, v, n), start, out);
        }
}

void Check(bool ok, const std::string& path, const std::string& message) {
    if (!ok) throw RecipeError(path, message);
}

// The checks state what must hold rather than what must not, so a NaN fails these comparisons as
// well.
void ValidateVoice(const Voice& voice, const std::string& path, bool loop, bool inTrack) {
    const auto at = [&](const char* field) { return fmt::format("{}.{}", path, field); };
    if (voice.wave != Wave::Noise) Check(voice.freq > 0, at("freq"), "expected a frequency above 0 Hz");
    // At 0 or 1 a square would never change level.
    Check(voice.duty > 0 && voice.duty < 1, at("duty"), "expected a share between 0 and 1");
    Check(voice.slide.to >= 0, at("slide.to"), "expected a frequency of 0 Hz (no slide) or more");
    Check(voice.slide.time >= 0, at("slide.time"), "expected a time of 0 s or more");
    Check(voice.vibrato.rate >= 0, at("vibrato.rate"), "expected a rate of 0 Hz or more");
    const Envelope& e = voice.envelope;
    Check(e.attack >= 0, at("envelope.attack"), "expected a time of 0 s or more");
    Check(e.decay >= 0, at("envelope.decay"), "expected a time of 0 s or more");
    Check(e.hold >= 0, at("envelope.hold"), "expected a time of 0 s or more");
    Check(e.release >= 0, at("envelope.release"), "expected a time of 0 s or more");
    Check(e.sustain >= 0 && e.sustain <= 1, at("envelope.sustain"), "expected a level from 0 to 1");
    // A filter that is off may hold any values, as they are not used. When it is on, the sweep
    // divides by the cutoff, which must therefore be above 0.
    if (voice.filter.type != FilterKind::None) {
        Check(voice.filter.cutoff > 0, at("filter.cutoff"), "expected a frequency above 0 Hz");
        Check(voice.filter.to >= 0, at("filter.to"), "expected a frequency of 0 Hz (no sweep) or more");
        Check(voice.filter.q > 0, at("filter.q"), "expected a resonance above 0");
    }
    Check(voice.volume >= 0, at("volume"), "expected a volume of 0 or more");
    Check(voice.start >= 0, at("start"), "expected a time of 0 s or more");
    Check(voice.drive >= 0 && voice.drive <= 1, at("drive"), "expected an amount from 0 to 1");
    if (voice.continuous) {
        Check(!inTrack, at("continuous"), "a note of a track cannot sound for the whole clip");
        // A slide or sweep would end the loop away from where it began and jump at the seam. A
        // late start is refused because rendering a loop begins at sample 0 regardless.
        if (loop) {
            Check(voice.slide.to == 0, at("slide"), "a looping continuous voice cannot slide: use vibrato");
            Check(voice.filter.to == 0, at("filter.to"), "a looping continuous voice cannot sweep its filter");
            Check(voice.start == 0, at("start"), "a looping continuous voice starts with the loop");
        }
    }
}

}  // namespace

void ValidateRecipe(const SoundRecipe& recipe) {
    Check(recipe.gain > 0 && recipe.gain <= 1, "gain", "expected a peak level above 0 and at most 1");
    Check(recipe.duration >= 0 && recipe.duration <= kMaxLength, "duration",
          fmt::format("expected a length from 0 to {} s", kMaxLength));
    Check(recipe.bars >= 0, "bars", "expected a number of bars of 0 or more");
    // Bars without tracks are allowed and simply give the clip a length; tracks without bars are
    // not.
    if (recipe.bars > 0 || !recipe.tracks.empty()) {
        Check(recipe.tempo > 0, "tempo", "expected beats per minute above 0");
        Check(recipe.beats > 0, "beats", "expected beats per bar above 0");
        Check(recipe.bars > 0, "bars", "tracks need the length of the song in bars");
    }
    for (std::size_t i = 0; i < recipe.voices.size(); ++i)
        ValidateVoice(recipe.voices[i], fmt::format("voices[{}]", i), recipe.loop, false);
    for (std::size_t t = 0; t < recipe.tracks.size(); ++t) {
        const Track& track = recipe.tracks[t];
        const std::string path = fmt::format("tracks[{}]", t);
        Check(!track.instrument.empty(), path + ".instrument", "expected at least one voice");
        Check(!track.pattern.empty(), path + ".pattern", "expected at least one bar");
        Check(track.volume >= 0, path + ".volume", "expected a volume of 0 or more");
        for (std::size_t v = 0; v < track.instrument.size(); ++v)
            ValidateVoice(track.instrument[v], fmt::format("{}.instrument[{}]", path, v), recipe.loop, true);
    }
    Check(!recipe.voices.empty() || !recipe.tracks.empty(), "", "a recipe needs voices or tracks");
    // Comes after the checks above, because ClipLength divides by the tempo and adds up the
    // voices' times.
    const double length = ClipLength(recipe);
    Check(length > 0, "duration", "the recipe makes no sound: give a duration or a voice that is not continuous");
    Check(length <= kMaxLength, "duration",
          fmt::format("the sound would last {:.1f} s, more than {} s", length, kMaxLength));
}

std::vector<float> Synthesize(const SoundRecipe& recipe) {
    ValidateRecipe(recipe);
    // At least one sample, since Output takes indexes modulo the size: a duration of 0.00001 s
    // would round to none.
    std::vector<float> samples(
        static_cast<std::size_t>(std::max<long long>(1, std::llround(ClipLength(recipe) * kRate))));
    Output out{samples, recipe.loop};
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        const Voice& voice = recipe.voices[i];
        const std::uint64_t seed = SeedOf(recipe.seed, 0, i);
        if (voice.continuous)
            RenderContinuous(voice, seed, recipe.loop, out);
        else
            RenderEvent(voice, 1, 1, -1, seed, std::llround(voice.start * kRate), out);
    }
    for (std::size_t t = 0; t < recipe.tracks.size(); ++t) RenderTrack(recipe, recipe.tracks[t], t, out);

    if (!recipe.loop) {
        // Whatever the voices did, the clip itself starts and ends at silence.
        const auto fadeIn = std::min(samples.size(), static_cast<std::size_t>(kClipFadeIn * kRate));
        // The fades cover 88 samples at the start and 220 at the end, or the whole clip if it is
        // shorter. Both ramps begin at 0, so the very first and last samples are silent.
        const auto fadeOut = std::min(samples.size(), static_cast<std::size_t>(kClipFadeOut * kRate));
        for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        for (std::size_t i = 0; i < fadeOut; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
    // Measured after the fades, so that the finished clip still reaches the gain.
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    // A clip that is silent throughout, for instance with every volume at 0, has no peak to divide
    // by and stays as it is.
    if (peak > 0) {
        const float scale = recipe.gain / peak;
        // The clamp takes off what rounding may add above the gain.
        for (float& sample : samples) sample = std::clamp(sample * scale, -recipe.gain, recipe.gain);
    }
    return samples;
}

}  // namespace tf
