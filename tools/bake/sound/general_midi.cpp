/*
 * Turns the names that authors write into General MIDI numbers. Both lists hold names in number
 * order, so a name's number is its position plus the first number of its list. Adding, removing or
 * moving a word therefore renumbers all the words after it.
 */
#include "bake/sound/general_midi.h"

#include <algorithm>

#include "bake/text.h"

namespace topsy::bake {
namespace {

/// In program order, a family of eight to a line.
constexpr std::string_view kInstruments = R"(
    piano bright-piano electric-grand honky-tonk electric-piano fm-piano harpsichord clavinet
    celesta glockenspiel music-box vibraphone marimba xylophone tubular-bells dulcimer
    drawbar-organ percussive-organ rock-organ church-organ reed-organ accordion harmonica bandoneon
    nylon-guitar steel-guitar jazz-guitar clean-guitar muted-guitar overdrive-guitar distortion-guitar guitar-harmonics
    acoustic-bass finger-bass pick-bass fretless-bass slap-bass pop-bass synth-bass synth-bass-2
    violin viola cello contrabass tremolo-strings pizzicato harp timpani
    strings slow-strings synth-strings synth-strings-2 choir-aahs voice-oohs synth-voice orchestra-hit
    trumpet trombone tuba muted-trumpet french-horn brass synth-brass synth-brass-2
    soprano-sax alto-sax tenor-sax baritone-sax oboe english-horn bassoon clarinet
    piccolo flute recorder pan-flute bottle shakuhachi whistle ocarina
    square-lead saw-lead calliope-lead chiff-lead charang-lead voice-lead fifths-lead bass-lead
    new-age-pad warm-pad polysynth-pad choir-pad bowed-pad metallic-pad halo-pad sweep-pad
    rain soundtrack crystal atmosphere brightness goblins echoes sci-fi
    sitar banjo shamisen koto kalimba bagpipe fiddle shanai
    tinkle-bell agogo steel-drums woodblock taiko melodic-tom synth-drum reverse-cymbal
    fret-noise breath seashore bird telephone helicopter applause gunshot
)";

/// In key order, from kFirstDrumKey.
constexpr std::string_view kDrums = R"(
    soft-kick kick side-stick snare clap electric-snare low-floor-tom closed-hat
    high-floor-tom pedal-hat low-tom open-hat low-mid-tom high-mid-tom crash high-tom
    ride china ride-bell tambourine splash cowbell crash-2 vibraslap
    ride-2 high-bongo low-bongo muted-conga high-conga low-conga high-timbale low-timbale
    high-agogo low-agogo cabasa maracas short-whistle long-whistle short-guiro long-guiro
    claves high-block low-block muted-cuica open-cuica muted-triangle triangle
)";
// Added to a position in kDrums: `low-conga` is at position 29, which gives key 64.
constexpr int kFirstDrumKey = 35;

// Empty when the name is not in the list. Otherwise the position counts from `first`, and with
// repeated names the earlier would win.
std::optional<int> NumberOf(std::string_view name, const std::vector<std::string_view>& names, int first) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return first + static_cast<int>(found - names.begin());
}

}  // namespace

std::optional<Instrument> FindInstrument(std::string_view name) {
    // Split once, at the first call, and kept for later ones.
    static const auto kNames = Words(kInstruments);
    // The kit is not in the list of programs, so it is matched first and its program stays 0.
    if (name == "drums") return Instrument{.isDrumKit = true};
    // The test asks whether a number was found, not whether it is nonzero, so `piano`, which is
    // program 0, passes.
    if (const auto program = NumberOf(name, kNames, 0)) return Instrument{*program};
    return std::nullopt;
}

std::optional<int> FindDrum(std::string_view name) {
    static const auto kNames = Words(kDrums);
    return NumberOf(name, kNames, kFirstDrumKey);
}

}  // namespace topsy::bake
