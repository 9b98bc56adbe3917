#pragma once

#include <vector>

#include "engine/data/codecs.h"

namespace topsy {

/// How a curve gets from key to key when no slopes are given.
enum class Ease {
    Smooth,  ///< Starts and ends at rest, and never swings beyond its keys.
    Linear,
    Step,  ///< Holds each key's value until the next.
};

/// A value over time: cubic between its keys, and level before the first and after the last.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;  ///< Infinite to hold the value until the next key.
    };

    /// Gives the keys their slopes.
    static Curve Through(std::vector<Key> keys, Ease ease);
    /// Maps each time from 0 to 1 onto itself.
    static Curve Identity() { return Through({{0, 0}, {1, 1}}, Ease::Linear); }

    /// 0 without any key.
    float Evaluate(float time) const;

    std::vector<Key> keys;  ///< By rising time.
};

TOPSY_PLAIN_CODEC(Curve);

/// Keys as files write them, {0: a, 0.5: b, ease: Linear}, with the values still unread. Anything that is not a map is
/// one value for all time.
struct WrittenKeys {
    explicit WrittenKeys(const Data& data);

    std::vector<std::pair<float, const Data*>> values;
    Ease ease = Ease::Smooth;
};

}  // namespace topsy
