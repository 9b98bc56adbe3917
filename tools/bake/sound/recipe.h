#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/error.h"
#include "bake/hash.h"
#include "bake/sound/curve.h"
#include "bake/sound/filter.h"
#include "bake/sound/general_midi.h"

// What the sound files say, checked. All times are in seconds.

namespace topsy::bake {

/// A note or chord.
struct Note {
    Place place;
    double start = 0;  ///< From the start of the layer.
    double length = 0;
    int velocity = 0;
    std::vector<int> keys;      ///< MIDI key numbers, struck together.
    std::vector<double> glide;  ///< Semitones from the keys, passed at even steps through the note; the first is 0.
    double vibratoSemitones = 0;
    double vibratoHertz = 0;
};

struct Phrase {
    Instrument instrument;
    std::vector<Note> notes;
    double length = 0;  ///< As written, with rests and without the ring of the last note.
};

struct Modulation {
    enum class Wave { Sine, Pulse, Random };

    Wave wave = Wave::Sine;
    double hertz = 1;
    double depth = 0;
};

struct Sweep {
    double Filter::Bands::*band = nullptr;  ///< The part of the sound that is kept.
    Curve cutoff;                           ///< The base-2 logarithm of hertz, so that it moves evenly in pitch.
    double resonance = kFlatResonance;
    Modulation wobble;  ///< Its depth is in octaves each way.
};

struct Layer {
    Place place;
    std::optional<Phrase> phrase;  ///< Without one, the layer is noise.
    double start = 0;
    double length = 0;
    bool endless = false;  ///< Noise that goes all the way round a loop.
    double gain = 0;       ///< In decibels, against the other layers.
    std::optional<Sweep> sweep;
    Curve envelope{{{0, 1}}};
    Modulation tremolo;  ///< Its depth is the share of the amplitude lost at a trough.
};

/// How to make one sound.
struct Recipe {
    std::string name;
    Place place;
    std::vector<Layer> layers;
    double transposition = 0;    ///< In semitones.
    double loudness = 0;         ///< In LUFS.
    std::optional<double> loop;  ///< The length, if it repeats.
};

/// Sounds that are levelled together: the parts of a song, or one effect alone.
struct Ensemble {
    Hash key = 0;  ///< Of all the text that they were read from.
    std::vector<Recipe> recipes;
};

}  // namespace topsy::bake
