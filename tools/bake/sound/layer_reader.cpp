/*
 * Turns one layer of a YAML recipe into a Layer, refusing faults with the place where they stand.
 * ReadLayer first has ReadSource settle what the layer plays, its length and whether it is
 * endless. The curves and modulations are read after that, because they are spread over that
 * length and, in an endless layer, must meet at the seam. Timing supplies the meter, which turns
 * beats into seconds, and the length of the loop.
 */
#include "bake/sound/layer_reader.h"

#include <map>
#include <ranges>

namespace topsy::bake {
namespace {

// Checked before the conversion to seconds, so with a meter these bounds are in beats.
constexpr Range kTimes{0, 256};
constexpr Range kNoiseLengths{0.005, 64};
// In decibels, against the common loudness to which the mixer brings a layer.
constexpr Range kGains{-60, 20};
constexpr Range kShares{0, 1};
// In hertz. The lower bound must stay above 0, as ReadSweep takes the logarithm.
constexpr Range kCutoffs{20, 16000};
constexpr Range kResonances{0.3, 100};
constexpr Range kRates{0.1, 1000};
constexpr Range kWobbleOctaves{0, 4};
/// How far apart the ends of a curve may be from rounding alone.
constexpr double kCurveSlack = 1e-6;

const std::map<std::string, Modulation::Wave> kWaves{
    {"sine", Modulation::Wave::Sine}, {"pulse", Modulation::Wave::Pulse}, {"random", Modulation::Wave::Random}};
// A filter step yields three bands at once, and the type picks the member to keep.
const std::map<std::string, double Filter::Bands::*> kBands{
    {"lowpass", &Filter::Bands::low}, {"bandpass", &Filter::Bands::middle}, {"highpass", &Filter::Bands::high}};

template <typename T>
T ReadChoice(const YamlValue& yaml, const std::map<std::string, T>& choices) {
    const auto choice = choices.find(yaml.Text());
    if (choice == choices.end()) {
        // The map is sorted, so the choices are listed by the alphabet: `pulse, random, sine`.
        Fail(yaml.Where(), "'{}' is not one of {}", yaml.Text(), fmt::join(std::views::keys(choices), ", "));
    }
    return choice->second;
}

double ReadTime(const YamlValue& yaml, Range range, const Timing& timing) {
    // At 0.5 seconds a beat, a time of 3 becomes 1.5 seconds. Without a meter it is already in
    // seconds.
    return yaml.Number(range) * (timing.meter ? timing.meter->secondsPerBeat : 1);
}

// A map gives its own times. A list is spread evenly over the layer, so 0, 1, 0 over 2 seconds has
// its points at 0, 1 and 2. A single value becomes one point, which holds throughout.
Curve ReadCurve(const YamlValue& yaml, Range range, const Layer& layer, const Timing& timing) {
    Curve curve;
    if (yaml.IsMap()) {
        for (const auto& [time, value] : yaml.Entries()) {
            const double seconds = ReadTime(time, kTimes, timing);
            // Curve::At finds its place by binary search, which needs the points in order of time.
            if (!curve.points.empty() && seconds <= curve.points.back().seconds) Fail(time.Where(), "times must rise");
            curve.points.push_back({seconds, value.Number(range)});
        }
    } else {
        std::vector<double> values;
        for (const auto& item : yaml.IsList() ? yaml.Items() : std::vector{yaml}) values.push_back(item.Number(range));
        curve = Curve::Spread(values, layer.length);
    }
    // The end of an endless layer runs into its start, where a difference would be heard as a
    // jump. The list 1, 0.5 is refused, while 1, 0.5, 1 passes.
    if (layer.endless && std::abs(curve.At(layer.length) - curve.At(0)) > kCurveSlack) {
        Fail(yaml.Where(), "a curve that goes round a loop must end on the value that it starts on");
    }
    return curve;
}

/// Round an endless layer, the rate is moved to the nearest that gives whole cycles.
Modulation ReadModulation(const std::optional<YamlValue>& yaml, Range depths, const Layer& layer) {
    if (!yaml) return {};
    yaml->AllowKeys({"wave", "rate", "depth"});
    Modulation modulation{.hertz = yaml->Get("rate").Number(kRates), .depth = yaml->Get("depth").Number(depths)};
    if (const auto wave = yaml->Find("wave")) modulation.wave = ReadChoice(*wave, kWaves);
    // A rate of 0.3 Hz round 4 seconds makes 1.2 cycles, which becomes 1 cycle, or 0.25 Hz. The
    // lower limit of one cycle keeps a slow rate from being rounded to 0.
    if (layer.endless) modulation.hertz = std::max(1.0, std::round(modulation.hertz * layer.length)) / layer.length;
    return modulation;
}

Sweep ReadSweep(const YamlValue& yaml, const Layer& layer, const Timing& timing) {
    yaml.AllowKeys({"type", "cutoff", "resonance", "wobble"});
    Sweep sweep{.band = ReadChoice(yaml.Get("type"), kBands),
                .cutoff = ReadCurve(yaml.Get("cutoff"), kCutoffs, layer, timing),
                .resonance = yaml.NumberOr("resonance", kResonances, kFlatResonance),
                .wobble = ReadModulation(yaml.Find("wobble"), kWobbleOctaves, layer)};
    // From here the cutoff is in octaves, so straight lines sweep evenly in pitch: halfway from
    // 100 to 400 Hz lies 200, not 250. It comes after ReadCurve, whose range is in hertz.
    for (Curve::Point& point : sweep.cutoff.points) point.value = std::log2(point.value);
    return sweep;
}

Phrase ReadPhrase(const YamlValue& name, const YamlValue& notes, const Timing& timing) {
    const auto instrument = FindInstrument(name.Text());
    if (!instrument) Fail(name.Where(), "unknown instrument '{}'", name.Text());
    const std::string text = notes.Text();
    Place place = notes.Where();
    // Only a block scalar keeps line breaks, and its text starts on the line after its '|'.
    if (text.find('\n') != std::string::npos) ++place.line;
    return ParsePhrase(text, place, *instrument, timing.meter);
}

/// A layer that knows what it plays and for how long.
Layer ReadSource(const YamlValue& yaml, const Timing& timing) {
    Layer layer{yaml.Where()};
    const auto noise = yaml.Find("noise");
    if (!noise) {
        const YamlValue instrument = yaml.Get("instrument");
        layer.phrase = ReadPhrase(instrument, yaml.Get("notes"), timing);
        layer.length = layer.phrase->length;
    } else if (yaml.Find("instrument") || yaml.Find("notes")) {
        Fail(yaml.Where(), "a layer is either noise or notes");
    } else if (noise->Text() == "loop") {
        if (!timing.loop) Fail(noise->Where(), "'noise: loop' needs a recipe that loops");
        layer.endless = true;
        // Exactly one turn of the loop, so that the layer's end meets its own start.
        layer.length = *timing.loop;
    } else {
        layer.length = ReadTime(*noise, kNoiseLengths, timing);
    }
    return layer;
}

}  // namespace

Layer ReadLayer(const YamlValue& yaml, const Timing& timing) {
    yaml.AllowKeys({"instrument", "notes", "noise", "start", "gain", "filter", "envelope", "tremolo"});
    // Must come first: the readers below use the length and `endless` that it sets.
    Layer layer = ReadSource(yaml, timing);
    layer.gain = yaml.NumberOr("gain", kGains, 0);
    layer.tremolo = ReadModulation(yaml.Find("tremolo"), kShares, layer);
    if (const auto start = yaml.Find("start")) layer.start = ReadTime(*start, kTimes, timing);
    if (const auto filter = yaml.Find("filter")) layer.sweep = ReadSweep(*filter, layer, timing);
    if (const auto envelope = yaml.Find("envelope")) layer.envelope = ReadCurve(*envelope, kShares, layer, timing);
    return layer;
}

}  // namespace topsy::bake
