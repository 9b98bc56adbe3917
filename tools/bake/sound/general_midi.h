#pragma once

#include <optional>
#include <string_view>

namespace topsy::bake {

struct Instrument {
    int program = 0;  ///< Counted from 0.
    bool isDrumKit = false;
};

/// A melodic instrument such as `music-box`, or `drums`.
std::optional<Instrument> FindInstrument(std::string_view name);

/// The key on which the kit plays a drum such as `low-conga`.
std::optional<int> FindDrum(std::string_view name);

}  // namespace topsy::bake
