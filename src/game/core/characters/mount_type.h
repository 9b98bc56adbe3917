#pragma once

namespace topsy {

/// The kinds of things a character wears or holds.
enum class MountType { Hat, Glasses, Beard, Shoes, Necklace, RightHand, LeftHand, BothHands, Instrument, Body };

}  // namespace topsy
