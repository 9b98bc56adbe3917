#pragma once

#include <array>

#include "engine/core/math.h"

namespace topsy {

/// A value from 0 to 1 that wanders smoothly: a Hermite curve through random values at random steps of time.
class RandomHermite {
public:
    /// Each step of time lasts from `min` to `max` seconds.
    RandomHermite(float min, float max);

    void AddTime(float seconds);
    float GetPosition() const;

    float m_Min;
    float m_Max;
    float m_Time = 0;
    /// x a time, y a value; the present lies between the second and the third.
    std::array<Vector2, 4> m_Position{};
};

/// A value from `min` to `max` that swings like a sine whose period changes at random after each swing.
class RandomSinus {
public:
    /// A period lasts from `variation` to 1 times 2 pi seconds.
    RandomSinus(float min, float max, float variation);

    void AddTime(float seconds);
    float GetPosition() const;

    float m_Min;
    float m_Max;
    float m_Variation;
    float m_Time;
    float m_SinWidth;
    float m_TimeMul = 1;
};

}  // namespace topsy
