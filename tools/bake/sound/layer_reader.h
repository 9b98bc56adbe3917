#pragma once

#include <optional>

#include "bake/sound/notation.h"
#include "bake/sound/recipe.h"
#include "bake/sound/yaml_value.h"

namespace topsy::bake {

/// What a layer takes from the recipe or song that it is in.
struct Timing {
    std::optional<Meter> meter;  ///< With one, times are written in beats.
    std::optional<double> loop;  ///< In seconds.
};

Layer ReadLayer(const YamlValue& yaml, const Timing& timing);

}  // namespace topsy::bake
