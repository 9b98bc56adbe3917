#pragma once

#include "engine/core/math.h"
#include "engine/data/fields.h"

namespace topsy {

/// A range of reals that scene data can hold.
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    RECORD(min, max)

    /// `t` is clamped to 0..1.
    float Lerp(float t) const;
    /// Both ends included.
    float Random() const;
    float Range() const { return max - min; }
    float Clamp(float v) const;
    /// For a range with min <= max: whether v lies within it, ends included.
    bool Contains(float v) const { return (v <= max) == (v >= min); }
};

struct MinMaxInt {
    int min = 0;
    int max = 0;
    RECORD(min, max)

    /// Rounded to the nearest whole number, halves to even.
    int Lerp(float t) const;
    /// Both ends included.
    int Random() const;
    int Range() const { return max - min; }
    int Clamp(int v) const;
    bool Contains(int v) const { return (v <= max) != (v < min); }
};

struct MinMaxColor {
    Color min;
    Color max;
    RECORD(min, max)

    Color Lerp(float t) const;
    Color Random() const;
};

struct MinMaxVector3 {
    Vector3 min{0};
    Vector3 max{0};
    RECORD(min, max)

    Vector3 Lerp(float t) const;
    Vector3 Random() const;
};

}  // namespace topsy
