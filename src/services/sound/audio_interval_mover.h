#pragma once

namespace topsy::sound {

/// A value from 0 to 1 in whole steps of 1/max, moving linearly toward a target so that a swing over the whole range
/// takes a set time. Each move advances it by at least one step, and it ends exactly on its target.
class AudioIntervalMover {
public:
    AudioIntervalMover(int max, float seconds, bool clamp)
        : m_MaxIntValue(max), m_Cur(max), m_Target(max), m_Time(seconds), m_Clamp(clamp) {}

    void SetTime(float seconds) { m_Time = seconds; }
    /// Puts both the value and the target here at once.
    void SetInitial(float value);
    /// Moves toward this from now on; always clamped.
    void Set(float value);
    /// False when it is on its target already.
    bool Move(float seconds);
    float Get() const { return static_cast<float>(m_Cur) / static_cast<float>(m_MaxIntValue); }
    int GetInt() const { return m_Cur; }
    float GetTarget() const { return static_cast<float>(m_Target); }

    int m_MaxIntValue;
    int m_Cur;
    int m_Target;
    float m_Time;  ///< Seconds for a swing over the whole range.
    bool m_Clamp;

private:
    int ToUnits(float value) const;
    int Clamped(int units) const;
};

}  // namespace topsy::sound
