/*
 * Turns the text of a sound recipe into its structs: the Describe functions tie keys to members,
 * and two small parsers read note names and bars. A bar arrives through its codec, which calls
 * Bar::Parse; that splits the text into steps and hands whatever is not a rest, a hold or a hit to
 * NoteFrequency. The parsers report bad text as std::invalid_argument, which the codec turns into
 * a failure of the node being read. Number ranges are not checked here but in ValidateRecipe.
 */
#include "engine/audio/sound_recipe.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace tf {

void Envelope::Describe(Type<Envelope>& type) {
    type.Field("attack", &Envelope::attack);
    type.Field("decay", &Envelope::decay);
    type.Field("sustain", &Envelope::sustain);
    type.Field("hold", &Envelope::hold);
    type.Field("release", &Envelope::release);
}

void Slide::Describe(Type<Slide>& type) {
    type.Field("to", &Slide::to);
    type.Field("time", &Slide::time);
    type.Field("curve", &Slide::curve);
}

void Vibrato::Describe(Type<Vibrato>& type) {
    type.Field("rate", &Vibrato::rate);
    type.Field("depth", &Vibrato::depth);
}

void Filter::Describe(Type<Filter>& type) {
    type.Field("type", &Filter::type);
    type.Field("cutoff", &Filter::cutoff);
    type.Field("to", &Filter::to);
    type.Field("q", &Filter::q);
}

void Voice::Describe(Type<Voice>& type) {
    type.Field("wave", &Voice::wave);
    type.Field("freq", &Voice::freq);
    type.Field("duty", &Voice::duty);
    type.Field("slide", &Voice::slide);
    type.Field("vibrato", &Voice::vibrato);
    type.Field("envelope", &Voice::envelope);
    type.Field("filter", &Voice::filter);
    type.Field("volume", &Voice::volume);
    type.Field("start", &Voice::start);
    type.Field("drive", &Voice::drive);
    type.Field("continuous", &Voice::continuous);
}

void Track::Describe(Type<Track>& type) {
    type.Field("name", &Track::name);
    type.Field("volume", &Track::volume);
    // Only these two keys are marked as required: a track without voices or bars has nothing to
    // play, while the name and the volume have usable defaults.
    type.Field("instrument", &Track::instrument).Required();
    type.Field("pattern", &Track::pattern).Required();
}

void SoundRecipe::Describe(Type<SoundRecipe>& type) {
    type.Field("gain", &SoundRecipe::gain);
    type.Field("duration", &SoundRecipe::duration);
    type.Field("loop", &SoundRecipe::loop);
    type.Field("seed", &SoundRecipe::seed);
    type.Field("voices", &SoundRecipe::voices);
    type.Field("tempo", &SoundRecipe::tempo);
    type.Field("beats", &SoundRecipe::beats);
    type.Field("bars", &SoundRecipe::bars);
    type.Field("tracks", &SoundRecipe::tracks);
}

// An empty path, used for errors of the recipe as a whole, leaves out the prefix. The base class
// is built before path_, so the path is still intact when it is formatted and is moved from only
// afterwards.
RecipeError::RecipeError(std::string path, const std::string& message)
    : std::runtime_error(path.empty() ? message : fmt::format("{}: {}", path, message)), path_(std::move(path)) {}

void RegisterRecipeEnums() {
    RegisterEnum<Wave>({{"sine", Wave::Sine},
                        {"square", Wave::Square},
                        {"saw", Wave::Saw},
                        {"triangle", Wave::Triangle},
                        {"noise", Wave::Noise}});
    RegisterEnum<FilterKind>({{"none", FilterKind::None},
                              {"lowpass", FilterKind::LowPass},
                              {"highpass", FilterKind::HighPass},
                              {"bandpass", FilterKind::BandPass}});
    RegisterEnum<SlideCurve>({{"linear", SlideCurve::Linear}, {"exponential", SlideCurve::Exponential}});
}

// Counts semitones in MIDI numbering, where A4 is 69, then converts in equal temperament. C3 gives
// 12 * 4 + 0 = 48, so 440 * 2^(-21/12), about 130.8 Hz.
float NoteFrequency(const std::string& name) {
    // Semitones above C for the letters A to G.
    static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};
    const auto fail = [&] {
        throw std::invalid_argument(
            fmt::format("\"{}\" is not a note: expected a letter A to G, an optional # or b "
                        "and an octave, such as C3, F#4 or Bb2",
                        name));
    };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') fail();
    int semitone = kLetterSemitone[name[0] - 'A'];
    std::size_t at = 1;
    // An accidental may cross the octave's edge: Cb4 gives 60 - 1 = 59, the same number as B3.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // "C#" passes the length check above but ends before its octave.
    if (at >= name.size()) fail();
    int octave = 0;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    // Exactly one digit must be left, so C10 is refused. For "C-" the index is already past the
    // last character, and the length test stops before it is used.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') fail();
    octave = (name[at] - '0') * (negative ? -1 : 1);
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Bar Bar::Parse(const std::string& text) {
    // A soft hit, so that a beat can have ghost notes next to its accents.
    constexpr float kSoftHit = 0.6f;
    Bar bar;
    bar.text = text;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        Step step;
        if (word == ".") {
            step.kind = Step::Kind::Rest;
        } else if (word == "-") {
            step.kind = Step::Kind::Hold;
        } else if (word == "x" || word == "X") {
            step.kind = Step::Kind::Note;
            // A hit keeps the default ratio of 1, so the instrument sounds at its own written
            // frequencies.
            step.velocity = word == "X" ? 1.0f : kSoftHit;
        } else {
            try {
                step.kind = Step::Kind::Note;
                // A5 is stored as 2 and C3 as about 0.297; the sequencer multiplies each voice's
                // frequency by this.
                step.ratio = NoteFrequency(word) / 440.0f;
            } catch (const std::invalid_argument&) {
                throw std::invalid_argument(fmt::format(
                    "unknown step \"{}\": expected a note such as C3, F#4 or Bb2, x or X for a hit, . for a rest "
                    "or - to hold the note before",
                    word));
            }
        }
        bar.steps.push_back(step);
    }
    // The sequencer divides the bar's length by the number of steps, so that number must not be 0.
    if (bar.steps.empty()) throw std::invalid_argument("a bar needs at least one step");
    return bar;
}

void Codec<Bar>::Load(void* value, const Node& node, LoadContext&) const {
    node.Expect(Node::Kind::Scalar, Expected());
    try {
        *static_cast<Bar*>(value) = Bar::Parse(node.Text());
    } catch (const std::invalid_argument& error) {
        node.Fail(error.what());
    }
}

}  // namespace tf
