/*
 * Keeps a fraction as whole units and steps it toward a target. Whole units let callers test for
 * exact silence, which repeated float additions would not promise.
 */
#include "services/sound/audio_interval_mover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace topsy::sound {

/// Rounds half up. What cannot be a number of units counts as the smallest, and so as silence once clamped.
int AudioIntervalMover::ToUnits(float value) const {
    const double units = static_cast<double>(m_MaxIntValue) * value + 0.5;
    if (!std::isfinite(units)) return std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(std::trunc(units), double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

int AudioIntervalMover::Clamped(int units) const {
    return std::clamp(units, 0, m_MaxIntValue);
}

void AudioIntervalMover::SetInitial(float value) {
    const int units = ToUnits(value);
    // Without m_Clamp the value may start outside the range; the targets given to Set still lie
    // inside it.
    m_Cur = m_Target = m_Clamp ? Clamped(units) : units;
}

void AudioIntervalMover::Set(float value) {
    m_Target = Clamped(ToUnits(value));
}

bool AudioIntervalMover::Move(float seconds) {
    if (m_Cur == m_Target) return false;
    int step = m_MaxIntValue;
    // A time of zero or less moves the whole range in one step and avoids the division.
    if (m_Time > std::numeric_limits<float>::denorm_min()) {
        // With a maximum of 100000, a time of 0.5 s and a frame of 0.125 s, the step is 25000, so
        // a full swing takes four moves.
        const double exact = static_cast<double>(m_MaxIntValue) * seconds / m_Time;
        step = static_cast<int>(std::clamp(std::trunc(exact), 0.0, static_cast<double>(m_MaxIntValue)));
    }
    step = std::max(step, 1);
    // The wider type keeps the sum from overflowing when an unclamped value lies near the limits
    // of int.
    const long long from = m_Cur;
    m_Cur = static_cast<int>(m_Cur < m_Target ? std::min<long long>(from + step, m_Target)
                                              : std::max<long long>(from - step, m_Target));
    return true;
}

}  // namespace topsy::sound
