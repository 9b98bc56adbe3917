#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/scene_object.h"

namespace topsy {

using Json = nlohmann::ordered_json;

/// The object as the driver's `objects` command shows it.
Json Inspect(SceneObject& object);

/// A hash of every object's place in the hierarchy, pose and fields. Runs that went the same way have the same one.
std::uint64_t HashWorld();

}  // namespace topsy
