#pragma once

#include <optional>
#include <string_view>

#include "bake/error.h"
#include "bake/sound/recipe.h"

namespace topsy::bake {

struct Meter {
    double secondsPerBeat = 0;
    int beatsPerBar = 0;
    int bars = 0;

    double Seconds() const { return secondsPerBeat * beatsPerBar * bars; }
};

/// Reads notes such as `C4:1/2@80 E4+G4 r C4>G4:2~0.5 |`; docs/sound.md has the grammar. `text` starts at `place`.
/// With a meter, lengths are beats, bars are checked and the phrase is repeated to fill the song.
/// Without one, lengths are seconds.
Phrase ParsePhrase(std::string_view text, const Place& place, Instrument instrument, const std::optional<Meter>& meter);

}  // namespace topsy::bake
