#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

/// Cuts a polygon into triangles, where its edges may be concave or even cross; the parts inside by the odd rule are
/// kept. Fewer than three corners give none.
std::vector<std::array<Vector2, 3>> Tessellate(std::span<const Vector2> outline);

}  // namespace topsy
